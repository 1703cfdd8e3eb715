/*
 * Reads the translation file into two lists that run in parallel, one language name and one map of
 * texts per section, and answers lookups from the map at the selected position. A load switches
 * the localizer off, so translate returns the built-in text until activate is called after it.
 */
#include "grid_localizer.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>

namespace veska::host {

bool GridLocalizer::load(const std::string& path) {
    languages_.clear();
    texts_.clear();
    active_ = false;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            languages_.push_back(line.mid(1, line.size() - 2).trimmed());
            texts_.emplace_back();
            continue;
        }
        const auto eq = line.indexOf('=');
        // Only the first "=" splits the line, so "a=b=c" maps "a" to "b=c". A repeated text keeps
        // its last translation.
        if (eq > 0 && !texts_.empty()) texts_.back()[line.left(eq).trimmed()] = line.mid(eq + 1);
    }
    return !languages_.empty();
}

void GridLocalizer::selectLanguage(int position) {
    if (languages_.empty()) return;
    // With three languages, 7 becomes 2 and -1 becomes 0.
    selected_ = std::clamp(position, 0, static_cast<int>(languages_.size()) - 1);
}

QString GridLocalizer::selectedLanguage() const {
    return languages_.empty() ? QString() : languages_[static_cast<std::size_t>(selected_)];
}

QString GridLocalizer::translate(const QString& builtIn) const {
    if (!active_) return builtIn;
    const auto& texts = texts_[static_cast<std::size_t>(selected_)];
    const auto it = texts.find(builtIn);
    return it == texts.end() ? builtIn : it->second;
}

}  // namespace veska::host
