#pragma once
// The one way the program shows a message box or asks a question. The windowed program
// puts message boxes behind it; mirov-cli prints to stderr and answers from its options;
// tests record what would have been shown and answer as scripted.

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Modal results keep the platform's values: callers compare with these numbers.
enum class ModalResult : int {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    All = 8,
    NoToAll = 9,
    YesToAll = 10,
    Close = 11,
};

namespace msg {

enum class Icon { None, Information, Warning, Error, Question };

// Which buttons a box offers.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

struct Message {
    QString title;
    QString text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    ModalResult defaultButton = ModalResult::None;  // None: the first button
    // The question's name, so that a sink with nobody to ask (mirov-cli) can answer it
    // from its options ("contas-duplicadas"); empty for a plain box.
    QString id = {};
    // Buttons shown under another caption: {{ModalResult::Yes, "&Vou efetuar!"}}.
    QList<QPair<ModalResult, QString>> captions = {};
};

// A line of text asked of the user (an input box).
struct TextQuestion {
    QString title;
    QString prompt;
    QString defaultText;
};

class Sink {
public:
    virtual ~Sink() = default;
    // Shows the message and returns the button chosen.
    virtual ModalResult show(const Message& m) = 0;
    // Asks for a line of text; nothing when the user cancels. A sink without anyone to ask
    // answers nothing.
    virtual std::optional<QString> askText(const TextQuestion& q) { return std::nullopt; }
};

// The sink in use; a sink that writes to stderr and answers with the default button until
// the program installs another.
Sink& sink();
// Installs a sink; returns the previous one. The caller keeps ownership.
Sink* setSink(Sink* s);

// Shortcuts.
ModalResult show(const QString& title, const QString& text, Icon icon = Icon::Information, Buttons buttons = Buttons::Ok,
                 ModalResult defaultButton = ModalResult::None);
void info(const QString& title, const QString& text);
void warning(const QString& title, const QString& text);
void error(const QString& title, const QString& text);
// A yes/no question; true for Yes.
bool ask(const QString& title, const QString& text, Icon icon = Icon::Question, ModalResult defaultButton = ModalResult::None);

// An input box: the text typed, or nothing when the user cancelled.
std::optional<QString> askText(const QString& title, const QString& prompt, const QString& defaultText = {});

// Writes to stderr and answers with the default button (or the first one).
class StderrSink : public Sink {
public:
    ModalResult show(const Message& m) override;
};

// Records every message and answers from a queue (then with a fixed answer). For tests.
class RecordingSink : public Sink {
public:
    RecordingSink();   // installs itself
    ~RecordingSink() override;  // puts the previous sink back
    ModalResult show(const Message& m) override;

    QList<Message> shown;
    QList<ModalResult> answers;                   // taken from the front, one per box
    ModalResult fallback = ModalResult::None;     // when the queue is empty: None means the default button
    std::function<void(const Message&)> onShow;   // runs before answering

    std::optional<QString> askText(const TextQuestion& q) override;
    QList<TextQuestion> textAsked;
    QList<std::optional<QString>> textAnswers;    // taken from the front; when empty the user cancels

private:
    Sink* m_previous;
};

// The button a box answers with when nobody chooses.
ModalResult defaultAnswer(const Message& m);

}  // namespace msg
