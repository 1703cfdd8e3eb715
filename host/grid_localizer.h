#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

namespace veska::host {

// Translates the built-in texts of grids and editors (column menus, "Total:" …) from a file
// of the workstation, "traducaodevexpress.ini". Its layout: one section per language, in
// the order they are listed, each line "built-in text=translation":
//
//   [Português]
//   Group By Box=Arraste o cabeçalho de uma coluna aqui para agrupar
//   [Español]
//   Group By Box=Arrastre el encabezado de una columna aquí para agrupar
//
// Lines before the first section, blank lines and lines starting with ";" are skipped.
class GridLocalizer {
  public:
    // Reads the file; false (and nothing loaded) when it is missing or has no section.
    bool load(const std::string& path);
    const std::vector<QString>& languages() const { return languages_; }
    // Selects a language by its position (from 0); beyond the list, the last one.
    void selectLanguage(int position);
    void activate() { active_ = !languages_.empty(); }
    bool active() const { return active_; }
    QString selectedLanguage() const;
    // The translation of a built-in text in the selected language; the text itself when
    // the localizer is not active or has no translation for it.
    QString translate(const QString& builtIn) const;

  private:
    std::vector<QString> languages_;
    std::vector<std::map<QString, QString>> texts_;
    int selected_ = 0;
    bool active_ = false;
};

}  // namespace veska::host
