/*
 * Prepares what the windows share: it loads the grid texts and sets up each session that the
 * database connection opens. The constructor hooks the session set-up to the connection, so it
 * runs later, when the connection reports that it is open. The role password is looked up at that
 * moment, not at start-up.
 */
#include "data_module.h"

#include <QRegularExpression>
#include <QSettings>
#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "platform/db/query.h"
#include "platform/ui/executable_folder.h"

namespace veska::host {

int languageOf(const std::string& parameter) {
    const std::size_t start = parameter.find_first_not_of(' ');
    if (start == std::string::npos) return 1;
    const char* first = parameter.data() + start;
    const char* last = parameter.data() + parameter.size();
    // from_chars accepts a minus sign but no plus, so the plus is skipped by hand: " +3" gives 3.
    // In "+-3" it stays, so the parse fails and the result is 1.
    if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
    std::int32_t language = 0;
    const auto [end, error] = std::from_chars(first, last, language);
    // Text left after the number, even a blank, or a value beyond 32 bits also gives 1.
    return error == std::errc() && end == last ? language : 1;
}

std::string rolePassword() {
    QString password = qEnvironmentVariable("VESKA_ROLE_PASSWORD");
    // A variable that is set but empty counts as missing, and the ini file is then consulted.
    if (password.isEmpty()) {
        const auto ini = QString::fromStdString(ui::executableFolder() + "/veska.ini");
        password = QSettings(ini, QSettings::IniFormat).value("Database/RolePassword").toString();
    }
    if (password.isEmpty())
        throw std::runtime_error("A senha do papel VESKA_USER não está configurada.");
    // The password stands in the statement's text: only a plain word may get there.
    if (!QRegularExpression("^[A-Za-z0-9_$#]+$").match(password).hasMatch())
        throw std::runtime_error("A senha do papel VESKA_USER configurada é inválida.");
    return password.toStdString();
}

TDataModule_Library::TDataModule_Library() {
    // The callback keeps this pointer, so the module must stay at the same address while the
    // connection can call it.
    Database1.afterConnect = [this] { Database1AfterConnect(); };
    DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate() {
    // Without the file, the localizer is never activated and start-up carries on.
    if (!cxLocalizer.load(ui::executableFolder() + "/traducaodevexpress.ini")) return;
    cxLocalizer.selectLanguage(1);
    cxLocalizer.activate();
}

void TDataModule_Library::Database1AfterConnect() {
    {
        db::Query q("Data_Base");
        // If the password is missing or malformed, rolePassword throws and neither of the later
        // steps runs.
        q.setSql("SET ROLE VESKA_USER IDENTIFIED BY " + rolePassword());
        q.exec();
    }
    {
        db::Query q("Data_Base");
        q.setSql("BEGIN VESKA.SET_NLS_PARAMETERS; END;");
        q.exec();
    }
    db::Query q("Data_Base");
    q.setSql("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(:empresa); END;");
    double empresa = 1;
    try {
        empresa = db::Variant(Database1.param("DEFAULT COMPANY")).toDouble();
    } catch (const std::invalid_argument&) {
        // a missing or non-numeric company: the first one
    }
    q.setFloat("empresa", empresa);
    q.exec();
}

}  // namespace veska::host
