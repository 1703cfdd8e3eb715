// The station's login: rights, password, printer port, order and location checks.
#include <gmock/gmock.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "station/login_window.h"
#include "station/release_login.h"
#include "station/station_window.h"
#include "station/verify_password.h"
#include "station_fixture.h"

namespace veska::station {
namespace {

class LoginNosBancos : public test::OnSuiteBackends<StationTest> {};
VESKA_ON_SUITE_BACKENDS(LoginNosBancos);

// All five label rights are cleared, which empties the line list. The password is still checked
// and accepted, so the refusal comes from the rights and leaves the login open for another try.
TEST_F(StationTest, AUserWithoutLabelRightsSeesNoLineAndIsRefusedEvenWithTheRightPassword) {
    sql("UPDATE VESKA_RH.FUNCIONARIO SET IMPRIMIR_ETIQUETA_DESOSSA = 0, "
        "IMPRIMIR_ETIQUETA_MIUDOS = 0, IMPRIMIR_ETIQUETA_TENDAL = 0, "
        "IMPRIMIR_ETIQUETA_EMBUTIDOS = 0, IMPRIMIR_ETIQ_INDUSTRIALIZADO = 0 "
        "WHERE USERNAME = 'OPERADOR'");
    entra("operador");
    EXPECT_EQ(login->DBLookupComboBox2->count(), 0);
    // True although access is refused: this flag records the password result, not permission to
    // open the station.
    EXPECT_TRUE(login->conectou);
    EXPECT_TRUE(mostrou("O Usuário sem permissão para esta operação ! "));
    EXPECT_FALSE(mostrouJanela("TF_ImpressaoEtiquetas"));
    EXPECT_TRUE(login->isVisible());
}

// The rights are changed before the window is built, so the list is filled from the new values.
TEST_P(LoginNosBancos, TheLineListFollowsTheRightsAndTheDefaultLineIsSelected) {
    sql("UPDATE VESKA_RH.FUNCIONARIO SET IMPRIMIR_ETIQUETA_DESOSSA = 0, "
        "IMPRIMIR_ETIQUETA_TENDAL = 0 WHERE USERNAME = 'OPERADOR'");
    login = std::make_unique<TF_ImpressaoEtiquetasLogin>();
    login->show();
    QStringList linhas;
    for (int i = 0; i < login->DBLookupComboBox2->count(); ++i)
        linhas << login->DBLookupComboBox2->itemText(i);
    // The comparison includes order. Capital T sorts before lower-case l by character code, so
    // "Esteira Torfresma" precedes "Esteira leitor e balança"; a case-insensitive sort would swap
    // them.
    EXPECT_EQ(linhas, QStringList({"Embutidos 1", "Esteira Torfresma", "Esteira leitor e balança",
                                   "Industrializados 1", "Miúdos 1"}));
    EXPECT_EQ(login->Edit1->text(), "OPERADOR");
    // The selected line's own row supplies the expected value, which ties the default selection to
    // the process type the login holds.
    EXPECT_EQ(login->v_origem, login->linha("TIPO_PROCESSO").toString());
    EXPECT_EQ(login->ComboBox1->currentText(), "tcp://127.0.0.1:9102");
}

// Storing the port does not depend on a successful login: the typed port reaches the database even
// when the password is refused.
TEST_P(LoginNosBancos, AWrongPasswordStillStoresThePrinterPortAndKeepsTheWindowOpen) {
    login = std::make_unique<TF_ImpressaoEtiquetasLogin>();
    login->show();
    login->ComboBox1->setEditText("LPT2");
    login->Edit2->setText("errada");
    login->SpeedButton2->click();
    EXPECT_TRUE(mostrou("Senha e usuário não combinam !"));
    EXPECT_FALSE(login->conectou);
    EXPECT_TRUE(login->current_user.empty());
    EXPECT_TRUE(login->isVisible());
    // Read from the station's row in the database, since the combo box would show the typed text
    // even if nothing had been stored.
    EXPECT_EQ(valor("SELECT PORTA_IMPRESSORA_1 FROM VESKA_PCP.PARAMETRO_BALANCA "
                    "WHERE ESTACAO = 'ESTACAO-LINHA'"),
              "LPT2");
}

TEST_P(LoginNosBancos, AnOrderWhoseTimeHistoryHasOnlyClosedPeriodsDoesNotCountAsStarted) {
    sql("UPDATE VESKA_PCP.HISTORICO_HORAS_TABELA_PCP SET DATA_FIM = SYSDATE WHERE ID_TABELA_PCP = "
        "3");
    QString mensagem;
    // Registered before the login runs, because the dialog opens during that call. The text is
    // copied while the dialog is alive, and Accepted then lets the login go on.
    dialogos.get()->answer(ui::DialogMatch{"TF_MensagemPadrao", {}, {}}, [&mensagem](QDialog* d) {
        mensagem = d->findChild<QLabel*>("lblMsg")->text();
        return static_cast<int>(QDialog::Accepted);
    });
    entra("operador", 3);
    EXPECT_EQ(mensagem,
              "Não é possível iniciar a pesagem! \rNão existe Ordem de Produção ativa  para a "
              "linha 3 - Miúdos 1 !");
    EXPECT_FALSE(mostrouJanela("TF_ImpressaoEtiquetas"));
    EXPECT_TRUE(login->isVisible());
}

// Unlike the refusals for rights or password, a missing location also closes the login, and the
// station pointer must be null afterwards.
TEST_F(StationTest, LocationModeWithoutALocationDiscardsTheStationAndClosesTheLogin) {
    sql("UPDATE VESKA_PCP.PARAMETROS SET PRODUCAO_POR_LOCAL = 1");
    entra("operador", 3);
    EXPECT_TRUE(
        mostrou("Nenhhum \"Local de Produção\" cadastrado para o usuário OPERADOR.\r "
                "Informe o Local de Produção nos Parâmetros para continuar !"));
    EXPECT_FALSE(mostrouJanela("TF_ImpressaoEtiquetas"));
    EXPECT_EQ(login->F_ImpressaoEtiquetas, nullptr);
    EXPECT_FALSE(login->isVisible());

    // With a location the station opens.
    sql("INSERT INTO VESKA_PCP.LOCAL_PRODUCAO VALUES (4, 'Sala de cortes')");
    // Links the user to location 4, the value the login must hold below. The name is stored in
    // lower case here, while the message above shows it in capitals.
    sql("INSERT INTO VESKA_PCP.LOCAL_PRODUCAO_USUARIO VALUES (1, 4, 'operador')");
    entra("operador", 3);
    EXPECT_TRUE(mostrouJanela("TF_ImpressaoEtiquetas"));
    EXPECT_EQ(login->ID_Local_Producao, 4);
}

// The password confirmation: Esc in either field submits instead of cancelling.
TEST_F(StationTest, ThePasswordConfirmationSubmitsOnEscInEitherField) {
    // Four combinations, each on a fresh dialog, so no result carries over from the previous one.
    for (const char* campo : {"Usuario", "Senha"}) {
        for (const char* senha : {"operador", "errada"}) {
            TF_VerificaSenha dialogo;
            dialogo.show();
            EXPECT_EQ(dialogo.Usuario->text(), "OPERADOR");
            dialogo.Senha->setText(senha);
            QTest::keyClick(dialogo.findChild<QLineEdit*>(campo), Qt::Key_Escape);
            const bool certa = std::string(senha) == "operador";
            EXPECT_EQ(dialogo.Conectou, certa) << campo << " " << senha;
            // The wrong password separates submitting from cancelling: a cancel would close the
            // dialog, whereas a refused submission keeps it open.
            EXPECT_EQ(dialogo.isVisible(), !certa) << campo << " " << senha;
        }
    }
    EXPECT_TRUE(mostrou("Senha e usuário não combinam !"));
}

// No button is clicked, so the wrong-password message is the evidence that Return in the password
// field triggered the check.
TEST_F(StationTest, EnterAnywhereInTheLoginPressesOk) {
    login = std::make_unique<TF_ImpressaoEtiquetasLogin>();
    login->show();
    login->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(login.get()));
    login->Edit2->setText("errada");
    QTest::keyClick(login->Edit2, Qt::Key_Return);
    EXPECT_TRUE(mostrou("Senha e usuário não combinam !"));
}

// The release login lets another user type their own name; it closes after OK either way,
// without a message.
TEST_P(LoginNosBancos, TheReleaseLoginAcceptsAnotherUsersPasswordSilently) {
    // The expected user number comes from the database's user list, so the test does not depend on
    // a fixed id.
    const std::string id = valor("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = 'SUPERVISOR'");
    for (const char* senha : {"supervisor", "errada"}) {
        TF_LoginLiberacaoPesagemDesossa dialogo;
        dialogo.show();
        EXPECT_EQ(dialogo.Edit1->text(), "OPERADOR");
        dialogo.Edit1->setText("supervisor");
        dialogo.Edit2->setText(senha);
        dialogo.SpeedButton2->click();
        const bool certa = std::string(senha) == "supervisor";
        EXPECT_EQ(dialogo.Conected, certa) << senha;
        // The dialog closes on failure too, so a caller must read Conected to learn the outcome.
        EXPECT_FALSE(dialogo.isVisible()) << senha;
        // A refused login leaves the user code at 0, even though the typed name belongs to an
        // existing user.
        EXPECT_EQ(std::to_string(dialogo.UserCode), certa ? id : "0") << senha;
    }
    // Covers both passes: neither the accepted nor the refused password may bring up a message.
    EXPECT_TRUE(dialogos.get()->shown().empty());
}

}  // namespace
}  // namespace veska::station
