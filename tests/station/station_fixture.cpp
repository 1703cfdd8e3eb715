/*
 * Drives the login and station windows as an operator would, against a demo database that each
 * test opens for itself. The constructor connects a user and starts collecting unhandled errors; a
 * test then enters through the login, works inside the callback it passes, and checks the outcome
 * by querying the database or the list of dialogs shown. Label jobs may outlive the callback, so
 * teardown waits for them before anything is destroyed.
 */
#include "station_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "host/session_helpers.h"
#include "labels/label_engine.h"
#include "platform/db/session.h"
#include "platform/ui/guard.h"
#include "station/login_window.h"
#include "station/station_window.h"
#include "tests/support/wait.h"

namespace veska::station {

StationTest::StationTest(db::dialect::Target banco) : suite({.demoPlant = true, .backend = banco}) {
    ui::setUnhandledErrorHandler([this](const std::exception& e) { erros.push_back(e.what()); });
    conectaComo("OPERADOR", "operador");
    // The demo's network scales are the simulator run.sh leaves listening; a test's station
    // reaches no peer it did not start (port 1 refuses at once).
    sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = 1 WHERE IP = '127.0.0.1'");
}

// A label job still running (a pallet's label, a run's last box) ends while the test's
// answers and the window still exist: it hands its steps to them and reads the process's
// statics, which the process's end would free under it.
void StationTest::TearDown() {
    EXPECT_TRUE(
        test::eventually([] { return labels::TGeraEtiquetaTesteira::trabalhosEmAndamento() == 0; },
                         "the label jobs ended", 30000));
}

StationTest::~StationTest() {
    // The login goes first, while errors raised by its closing can still be recorded. The handler
    // captures this object, so it must be removed before the members die.
    login.reset();
    ui::setUnhandledErrorHandler(nullptr);
}

void StationTest::conectaComo(const std::string& usuario, const std::string& senha) {
    db::Session::defaultSession().setConnection("Data_Base", suite.openAs(usuario, senha));
}

std::string StationTest::valor(const std::string& select) const {
    const auto linhas = suite.db().select(select).rows;
    return linhas.empty() ? std::string("<none>") : linhas.at(0).at(0).toString();
}

void StationTest::entra(const std::string& senha, int linha,
                        const std::function<void(TF_ImpressaoEtiquetas&)>& naEstacao) {
    // Registered before the click below, because the station may open inside that click.
    dialogos.get()->answer(ui::DialogMatch{"TF_ImpressaoEtiquetas", {}, {}},
                           [naEstacao](QDialog* d) {
                               if (naEstacao) naEstacao(*static_cast<TF_ImpressaoEtiquetas*>(d));
                               return static_cast<int>(QDialog::Accepted);
                           });
    login = std::make_unique<TF_ImpressaoEtiquetasLogin>();
    login->show();
    if (linha != 0) {
        const int i = login->DBLookupComboBox2->findData(QString::number(linha));
        // A failed assertion leaves only this method: the caller goes on, with the callback never
        // run.
        ASSERT_GE(i, 0) << "line " << linha << " is not offered";
        login->DBLookupComboBox2->setCurrentIndex(i);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is raised by
        // hand.
        Q_EMIT login->DBLookupComboBox2->activated(i);
    }
    login->Edit2->setText(QString::fromStdString(senha));
    login->SpeedButton2->click();
}

bool StationTest::mostrou(const QString& texto) const {
    for (const auto& d : dialogos.get()->shown())
        if (d.text.contains(texto)) return true;
    return false;
}

bool StationTest::mostrouJanela(const QString& classe) const {
    for (const auto& d : dialogos.get()->shown())
        if (d.className.endsWith(classe)) return true;
    return false;
}

bool StationTest::confirma(TF_ImpressaoEtiquetas& e, const QString& liquido) const {
    const std::string antes = valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA");
    e.lblPesoLiq->setText(liquido);
    e.BitBtn3->setEnabled(true);
    e.BitBtn3Click();
    return QTest::qWaitFor(
        [&] {
            // The new row alone is not enough: the label process must have ended too. After 10
            // seconds the result is false.
            return valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA") != antes &&
                   e.estado.v_gera_etiqueta && e.estado.v_gera_etiqueta->processoTerminado();
        },
        10000);
}

std::string StationTest::ultima(const std::string& coluna) const {
    return valor("SELECT " + coluna + " FROM VESKA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA DESC");
}

QDate StationTest::diaDoServidor() {
    // Day 0 is 30/12/1899 and the fraction is the time of day, which the cast drops: 45292.75
    // gives 01/01/2024.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(host::DataHoraServidor().value));
}

}  // namespace veska::station
