/*
 * Routes every message box and input box through one global sink, which starts as a built-in
 * stderr sink. The shortcuts build a Message or TextQuestion and hand it to whichever sink is
 * installed. setSink swaps the pointer without taking ownership, and RecordingSink uses it to
 * install itself for its lifetime.
 */
#include "platform/messages/Mensagens.h"

#include <QList>
#include <QTextStream>

namespace msg {

namespace {
StderrSink g_stderr;
Sink* g_sink = &g_stderr;
}  // namespace

Sink& sink()
{
    return *g_sink;
}

Sink* setSink(Sink* s)
{
    Sink* prev = g_sink;
    // Passing null puts the stderr sink back, so sink() never dereferences null.
    g_sink = s ? s : &g_stderr;
    return prev;
}

ModalResult defaultAnswer(const Message& m)
{
    // With no default given, the first button answers: Ok for Ok and OkCancel, Yes for YesNo and
    // YesNoCancel, Retry for RetryCancel, Abort for AbortRetryIgnore.
    if (m.defaultButton != ModalResult::None) return m.defaultButton;
    switch (m.buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return ModalResult::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return ModalResult::Yes;
    case Buttons::RetryCancel: return ModalResult::Retry;
    case Buttons::AbortRetryIgnore: return ModalResult::Abort;
    }
    return ModalResult::Ok;
}

ModalResult show(const QString& title, const QString& text, Icon icon, Buttons buttons, ModalResult defaultButton)
{
    return sink().show(Message{title, text, icon, buttons, defaultButton});
}

void info(const QString& title, const QString& text)
{
    show(title, text, Icon::Information);
}

void warning(const QString& title, const QString& text)
{
    show(title, text, Icon::Warning);
}

void error(const QString& title, const QString& text)
{
    show(title, text, Icon::Error);
}

bool ask(const QString& title, const QString& text, Icon icon, ModalResult defaultButton)
{
    return show(title, text, icon, Buttons::YesNo, defaultButton) == ModalResult::Yes;
}

std::optional<QString> askText(const QString& title, const QString& prompt, const QString& defaultText)
{
    return sink().askText(TextQuestion{title, prompt, defaultText});
}

ModalResult StderrSink::show(const Message& m)
{
    QTextStream err(stderr);
    QString text = m.text;
    // Every CR becomes a line break, so a CRLF in the text prints as two breaks.
    text.replace(u'\r', u'\n');
    err << m.title << ": " << text << "\n";
    err.flush();
    return defaultAnswer(m);
}

// setSink runs in the initializer list, so the sink is active once built; sinks nested this way
// must be destroyed in reverse order for each one to restore the right predecessor.
RecordingSink::RecordingSink() : m_previous(setSink(this)) {}

RecordingSink::~RecordingSink()
{
    setSink(m_previous);
}

ModalResult RecordingSink::show(const Message& m)
{
    shown.append(m);
    if (onShow) onShow(m);
    if (!answers.isEmpty()) return answers.takeFirst();
    return fallback == ModalResult::None ? defaultAnswer(m) : fallback;
}

std::optional<QString> RecordingSink::askText(const TextQuestion& q)
{
    textAsked.append(q);
    if (!textAnswers.isEmpty()) return textAnswers.takeFirst();
    return std::nullopt;
}

}  // namespace msg
