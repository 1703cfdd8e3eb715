#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QDialog;

namespace veska::ui {

enum class MessageKind { Information, Warning, Error, Question };

// Buttons of a plain message box, combinable.
enum MessageButton { Ok = 1, Cancel = 2, Yes = 4, No = 8 };

// Every modal window and message box of the library is shown through this service. The
// product shows the real windows (or, with the environment variable VESKA_UNATTENDED set,
// writes them to the standard output and answers them at once, for unattended runs);
// tests install ScriptedDialogs to answer them and to read what was shown.
class DialogService {
  public:
    virtual ~DialogService() = default;
    // Shows `dialog` modally; returns its modal result (QDialog::DialogCode or a button's).
    virtual int execModal(QDialog& dialog) = 0;
    // A plain message box; returns the MessageButton pressed.
    virtual int messageBox(MessageKind kind, const QString& caption, const QString& text,
                           int buttons) = 0;
};

DialogService& dialogs();
// Replaces the service (tests); the previous one is returned.
std::unique_ptr<DialogService> setDialogService(std::unique_ptr<DialogService> service);

// What a scripted run showed.
struct ShownDialog {
    QString className;  // the dialog's class (metaObject) or "QMessageBox"
    QString caption;
    QString text;                                 // the message box's text; empty for windows
    MessageKind kind = MessageKind::Information;  // message boxes only
    int buttons = 0;                              // message boxes only
};

// Picks the window or message box an answer is meant for; an empty part matches anything.
struct DialogMatch {
    QString className;  // the class, with or without its namespace, or "QMessageBox"
    QString caption;
    QString text;  // a part of the message box's text, or of the text of one of the window's labels
};

// Answers modal windows and message boxes from a script. An answer may inspect the window
// while it is "shown" (its widgets are live) and then gives the modal result. Answers given
// for a window (by class, caption or text) serve the first one that matches, whenever it
// comes, so that windows that arrive in no fixed order (a job's messages) can be scripted;
// the others serve the rest in order. With no answer left, a window gets Rejected and a
// message box Ok.
class ScriptedDialogs : public DialogService {
  public:
    using Answer = std::function<int(QDialog*)>;  // nullptr for a message box
    void answer(int result);
    void answer(Answer answer);
    void answer(DialogMatch match, int result);
    void answer(DialogMatch match, Answer answer);
    const std::vector<ShownDialog>& shown() const { return shown_; }

    int execModal(QDialog& dialog) override;
    int messageBox(MessageKind kind, const QString& caption, const QString& text,
                   int buttons) override;

  private:
    std::optional<Answer> nextAnswer(const ShownDialog& shown, const QStringList& labels);

    std::deque<Answer> answers_;
    std::vector<std::pair<DialogMatch, Answer>> answersByWindow_;
    std::vector<ShownDialog> shown_;
};

// Installs a ScriptedDialogs for its own lifetime and puts the previous service back after.
class ScopedScriptedDialogs {
  public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
    ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;
    ScriptedDialogs* get() const { return scripted_; }

  private:
    ScriptedDialogs* scripted_;
    std::unique_ptr<DialogService> previous_;
};

}  // namespace veska::ui
