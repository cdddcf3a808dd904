/*
 * Shows each Message as a modal QMessageBox over the active window and each TextQuestion as a
 * QInputDialog. kMap translates between the box's standard buttons and ModalResult in both
 * directions. A box can therefore only return one of the seven results listed there, or the close
 * fallback.
 */
#include "platform/messages/ui/MessageBoxSink.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace msg {

namespace {

struct ButtonMap {
    QMessageBox::StandardButton button;
    ModalResult result;
};

const ButtonMap kMap[] = {
    {QMessageBox::Ok, ModalResult::Ok},         {QMessageBox::Cancel, ModalResult::Cancel},
    {QMessageBox::Abort, ModalResult::Abort},   {QMessageBox::Retry, ModalResult::Retry},
    {QMessageBox::Ignore, ModalResult::Ignore}, {QMessageBox::Yes, ModalResult::Yes},
    {QMessageBox::No, ModalResult::No},
};

QMessageBox::StandardButtons buttonsOf(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(Icon i)
{
    switch (i) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

ModalResult MessageBoxSink::show(const Message& m)
{
    QString text = m.text;
    // CRLF is folded first so it gives a single break; any lone CRs left after that become breaks
    // too.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QMessageBox box(iconOf(m.icon), m.title, text, buttonsOf(m.buttons), QApplication::activeWindow());
    const ModalResult def = defaultAnswer(m);
    for (const ButtonMap& b : kMap)
        if (b.result == def && box.button(b.button)) box.setDefaultButton(b.button);
    for (const auto& [result, caption] : m.captions)
        for (const ButtonMap& b : kMap)
            if (b.result == result && box.button(b.button)) box.button(b.button)->setText(caption);
    const int chosen = box.exec();
    // exec returns the standard button that was clicked, which is looked up in kMap.
    for (const ButtonMap& b : kMap)
        if (b.button == chosen) return b.result;
    // Closing the box answers as its cancel button would.
    return m.buttons == Buttons::YesNo ? ModalResult::No : ModalResult::Cancel;
}

std::optional<QString> MessageBoxSink::askText(const TextQuestion& q)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), q.title, q.prompt, QLineEdit::Normal, q.defaultText, &ok);
    // ok is false when the dialog was cancelled, which gives no text rather than an empty one.
    if (!ok) return std::nullopt;
    return text;
}

}  // namespace msg
