// The operator's production lot: "<Alt+F9>&Lote" under the employee's rights, the lot
// dialog, and the way back to the automatic lot.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/base_window.h"
#include "host/session_helpers.h"
#include "host/text_helpers.h"
#include "platform/io/serial_port.h"
#include "platform/ui/dialog_service.h"
#include "station/login_window.h"
#include "station/lot_dialog.h"
#include "station/lot_statements.h"
#include "station/messages.h"
#include "station/release_login.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

QString semPermissao(const std::string& usuario) {
    return traduz("O usuário \"%1\" não possui permissão para alterar o lote!")
        .arg(QString::fromStdString(usuario));
}

// The release login of a second user, who must have the right to change the lot.
bool liberadoPorOutroUsuario(TF_ImpressaoEtiquetas& e) {
    // Only a completed login goes on to the right check, so cancelling the login returns false
    // without a message.
    TF_LoginLiberacaoPesagemDesossa liberacao(&e);
    ui::dialogs().execModal(liberacao);
    if (!liberacao.Conected) return false;
    db::Query q;
    // The statement filters on both the name and the right, so an empty result covers an unknown
    // employee as well as one who may not change lots.
    q.setSql(lotes::kFuncionarioLiberacao);
    q.setString("username", liberacao.Username);
    q.open();
    if (!q.isEmpty()) return true;
    e.mensagemEstacao(semPermissao(host::textoMaiusculo(liberacao.Username)), 13);
    return false;
}

}  // namespace

// The session user's own right is tested first, so a second user's login cannot stand in for a
// missing one. A user without an employee row is refused silently, while a row without the right
// shows a message.
bool TF_ImpressaoEtiquetas::podeAlterarLote() {
    Q_Funcionario.close();
    Q_Funcionario.setSql(lotes::kFuncionario);
    Q_Funcionario.open();
    if (Q_Funcionario.isEmpty()) return false;
    if (Q_Funcionario.fieldByName("PERMITE_ALTERAR_LOTE_IMP_EQTA").asInteger() != 1) {
        mensagemEstacao(semPermissao(host::UsuarioBanco()), 13);
        return false;
    }
    // A value of 1 demands the release login on top of the user's own right; with other values
    // that right is enough.
    if (Q_Funcionario.fieldByName("SOLICITA_SENHA_ALTERA_LOTE").asInteger() != 1) return true;
    return liberadoPorOutroUsuario(*this);
}

void TF_ImpressaoEtiquetas::B_LoteClick() {
    if (!B_Lote->isEnabled()) return;
    // The flag makes the button a toggle: while an operator's lot is active, a click restores the
    // caption, drops the flag and looks the lot up again, with no rights check and no dialog.
    if (estado.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        forms::setSourceText(*B_Lote, QT_TRANSLATE_NOOP("veska", "<F9>&Lote"));
        estado.gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
        BuscaLote();
        return;
    }
    if (!podeAlterarLote()) return;
    // Weighing is switched off before the modal dialog opens and the open scale port is cleared,
    // so the lot is not changed in the middle of a weighing.
    estado.pesagem.pesagemAtiva = false;
    if (ComPortBalanca && ComPortBalanca->isOpen()) ComPortBalanca->clear();
    TF_ImpressaoEtiquetasAlteraLote dialogo(this, estado.Origem, estado.Operacao);
    if (ui::dialogs().execModal(dialogo) == QDialog::Accepted && dialogo.lote)
        aplicaLoteDoOperador(*dialogo.lote, dialogo.CheckBox1->isChecked());
    if (login().arquivo_balanca.empty()) estado.pesagem.pesagemAtiva = true;
    // Only a temporary change has set the flag by now. A cancelled, refused or definitive change
    // leaves the caption alone and skips this lookup.
    if (estado.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        forms::setSourceText(*B_Lote, QT_TRANSLATE_NOOP("veska", "<F9>&Voltar Lote"));
        BuscaLote();
    }
}

// The lot the dialog found becomes the station's once the user may produce under it; a
// definitive change is stored on the order item.
void TF_ImpressaoEtiquetas::aplicaLoteDoOperador(const LoteInformado& lote, bool definitivo) {
    // This check runs before the first write to estado or the labels, so a refusal leaves the
    // current lot untouched.
    Q_ValidaLote.close();
    Q_ValidaLote.setSql(lotes::kValidaLote);
    Q_ValidaLote.setString("usuario", host::UsuarioBanco());
    Q_ValidaLote.setFloat("id_parametro_lote", lote.id_parametro_lote);
    Q_ValidaLote.open();
    if (Q_ValidaLote.isEmpty()) {
        aviso(
            traduz("Lote inexistente ou não permitido para o usuário! Verifique se está "
                   "cadastrado nos lotes de produção ou se o usuário possui permissão para o "
                   "mesmo!"));
        return;
    }
    estado.parametro_lote = lote.id_parametro_lote;
    estado.valida_qtde_peca = lote.valida_qtde_peca;
    estado.pesagem.validaPesoMinimoMaximo = lote.validaPeso;
    Label22->setText(QString::fromStdString(lote.numero));
    Label16->setText(QString::fromStdString(lote.descricao));
    CarregaParametroLote();
    if (Edit2->isEnabled()) Edit2->setFocus();
    // A temporary lot lives only in the station's state; the flag tells B_LoteClick to offer the
    // way back, and no table is written.
    if (!definitivo) {
        estado.gerandoCaixaEmLoteEspecificadoPeloUsuario = true;
        return;
    }
    // An order number of 0 means there is no order item to update, so the message takes the place
    // of the statement.
    if (ordemAtual() == 0) {
        mensagemEstacao(traduz("O Lote não pode ser definitivo porque ainda não foi localizada a "
                               "Ordem de Produção!"),
                        15);
        return;
    }
    db::Query q;
    q.setSql(lotes::kLoteDefinitivo);
    q.setFloat("id_parametro_lote", estado.parametro_lote);
    q.setFloat("id_tabela_pcp", ordemAtual());
    // The order and the product sequence together pick the item, so other products of the same
    // order keep their lot.
    q.setVariant("sequencial_produto", detalhe("SEQUENCIAL_PRODUTO"));
    q.exec();
}

}  // namespace veska::station
