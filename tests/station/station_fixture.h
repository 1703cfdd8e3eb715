#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/dialog_service.h"
#include "tests/support/environment.h"
#include "tests/support/suite_fixture.h"

namespace veska::station {

class TF_ImpressaoEtiquetas;
class TF_ImpressaoEtiquetasLogin;

// The demo plant with the operator logged on at the demo workstation ESTACAO-LINHA, scripted
// dialogs, and the errors that reached the application's handler; on the plant's file unless
// another backend is given.
class StationTest : public ::testing::Test {
  protected:
    explicit StationTest(db::dialect::Target banco = db::dialect::Target::Sqlite);
    ~StationTest() override;
    void TearDown() override;

    void sql(const std::string& statement) const { suite.db().execute(statement); }
    std::string valor(const std::string& select) const;
    // Logs on as `usuario` for the library (the host's user).
    void conectaComo(const std::string& usuario, const std::string& senha);

    // Shows the login, chooses line `linha` (when not 0), types `senha` and presses OK; the
    // station, when it opens, is handed to `naEstacao` while it is shown.
    void entra(const std::string& senha, int linha = 0,
               const std::function<void(TF_ImpressaoEtiquetas&)>& naEstacao = {});
    bool mostrou(const QString& texto) const;
    bool mostrouJanela(const QString& classe) const;
    // The server's day, which the date limits count from (the production day shown may be
    // the day before, in the hours before the plant's day starts).
    static QDate diaDoServidor();
    // Confirms a box of `liquido` kg net and waits for its entry and its label.
    bool confirma(TF_ImpressaoEtiquetas& e, const QString& liquido) const;
    // A column of the newest production entry.
    std::string ultima(const std::string& coluna) const;

    test::SuiteFixture suite;
    test::VariavelAmbiente estacao{"ClientName", "ESTACAO-LINHA"};
    ui::ScopedScriptedDialogs dialogos;
    std::vector<std::string> erros;
    std::unique_ptr<TF_ImpressaoEtiquetasLogin> login;
};

}  // namespace veska::station
