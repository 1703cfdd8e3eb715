#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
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

// Answers modal windows and message boxes from a script, in order. An answer may inspect
// the window while it is "shown" (its widgets are live) and then gives the modal result.
// With no answer left, a window gets Rejected and a message box Ok.
class ScriptedDialogs : public DialogService {
  public:
    using Answer = std::function<int(QDialog*)>;  // nullptr for a message box
    void answer(int result);
    void answer(Answer answer);
    const std::vector<ShownDialog>& shown() const { return shown_; }

    int execModal(QDialog& dialog) override;
    int messageBox(MessageKind kind, const QString& caption, const QString& text,
                   int buttons) override;

  private:
    std::optional<Answer> nextAnswer();

    std::deque<Answer> answers_;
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
