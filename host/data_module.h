#pragma once

#include <string>

#include "host/grid_localizer.h"
#include "platform/db/database.h"
#include "platform/ui/language.h"

namespace veska::host {

// The library's data module: the one database connection every window uses, the language
// the windows follow and the translator of the grids' built-in texts.
class TDataModule_Library {
  public:
    TDataModule_Library();  // runs DataModuleCreate

    ui::LanguageDispatcher siLangDispatcher_Main;
    db::Database Database1{"Data_Base"};
    GridLocalizer cxLocalizer;

    // Loads "traducaodevexpress.ini" from the folder of the host's executable.
    void DataModuleCreate();
    // Runs only when Database1 opens a connection of its own (never when a host's
    // connection is adopted): role, NLS settings and the default company.
    void Database1AfterConnect();
};

// The language named by the host's parameter "LANGUAGE": its value read as a whole integer
// (leading blanks and a sign allowed), 1 when it is missing or anything else ("2.6", "es").
int languageOf(const std::string& parameter);

// The password of the role VESKA_USER: the environment variable VESKA_ROLE_PASSWORD, else
// the key Database/RolePassword of "veska.ini" beside the host's executable. Never
// compiled in; a missing or malformed setting raises std::runtime_error.
std::string rolePassword();

}  // namespace veska::host
