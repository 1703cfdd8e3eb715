/*
 * Stands in for the operator by answering windows and message boxes from a prepared script. What
 * is shown is recorded first, then an answer is picked and used up: those tied to a window are
 * tried before the general queue. A window is really shown and its answer receives the live
 * dialog, while a message box is just recorded and its answer receives null.
 */
#include <QDialog>
#include <QLabel>
#include <utility>

#include "platform/ui/dialog_service.h"

namespace veska::ui {

void ScriptedDialogs::answer(int result) {
    answers_.push_back([result](QDialog*) { return result; });
}

void ScriptedDialogs::answer(Answer answer) {
    answers_.push_back(std::move(answer));
}

void ScriptedDialogs::answer(DialogMatch match, int result) {
    answer(std::move(match), [result](QDialog*) { return result; });
}

void ScriptedDialogs::answer(DialogMatch match, Answer answer) {
    answersByWindow_.emplace_back(std::move(match), std::move(answer));
}

namespace {

// All three parts must hold. "TF_PreEtiqueta" matches "veska::prelabels::TF_PreEtiqueta", but
// "PreEtiqueta" does not, because "::" must stand right before it. The caption must be equal; the
// text may be a part.
bool matches(const DialogMatch& match, const ShownDialog& shown, const QStringList& labels) {
    const bool classMatches = match.className.isEmpty() || shown.className == match.className ||
                              shown.className.endsWith("::" + match.className);
    const bool captionMatches = match.caption.isEmpty() || shown.caption == match.caption;
    const bool textMatches = match.text.isEmpty() || shown.text.contains(match.text) ||
                             labels.filter(match.text).size() > 0;
    return classMatches && captionMatches && textMatches;
}

QStringList labelTexts(const QDialog& dialog) {
    QStringList texts;
    // The search goes down into nested widgets and includes hidden labels.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

}  // namespace

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::nextAnswer(const ShownDialog& shown,
                                                                   const QStringList& labels) {
    for (auto it = answersByWindow_.begin(); it != answersByWindow_.end(); ++it) {
        if (!matches(it->first, shown, labels)) continue;
        // The answer leaves the script before it runs, so if it opens another window, that one
        // gets a later answer.
        Answer chosen = std::move(it->second);
        answersByWindow_.erase(it);
        return chosen;
    }
    if (answers_.empty()) return std::nullopt;
    Answer next = std::move(answers_.front());
    answers_.pop_front();
    return next;
}

// The window is really shown, so its show handlers run and the answer sees it as the operator
// would; it is closed with the answer's result as exec() would leave it.
int ScriptedDialogs::execModal(QDialog& dialog) {
    dialog.show();
    // Recorded after show(), so a title set by a show handler is the one kept.
    shown_.push_back(
        {QString::fromLatin1(dialog.metaObject()->className()), dialog.windowTitle(), QString()});
    const auto next = nextAnswer(shown_.back(), labelTexts(dialog));
    const int result = next ? (*next)(&dialog) : static_cast<int>(QDialog::Rejected);
    // The answer may have closed the window itself; its value is still what the caller gets.
    if (dialog.isVisible()) dialog.done(result);
    return result;
}

int ScriptedDialogs::messageBox(MessageKind kind, const QString& caption, const QString& text,
                                int buttons) {
    shown_.push_back({QStringLiteral("QMessageBox"), caption, text, kind, buttons});
    const auto next = nextAnswer(shown_.back(), {});
    return next ? (*next)(nullptr) : static_cast<int>(Ok);
}

ScopedScriptedDialogs::ScopedScriptedDialogs() {
    auto owned = std::make_unique<ScriptedDialogs>();
    // Taken before ownership moves to the service; the pointer is valid until the script is
    // destroyed.
    scripted_ = owned.get();
    previous_ = setDialogService(std::move(owned));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() {
    // The script handed back is a temporary and is destroyed here. Nested scopes must end in
    // reverse order to restore the right service.
    setDialogService(std::move(previous_));
}

}  // namespace veska::ui
