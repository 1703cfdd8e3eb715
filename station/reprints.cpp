// Second copy of a label and reprint of this terminal's last label: an existing box's label
// goes to the label engine again; no production entry is made.
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "devices/ports.h"
#include "host/session_helpers.h"
#include "host/standard_message.h"
#include "labels/label_engine.h"
#include "platform/io/packet_framer.h"
#include "platform/io/serial_port.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "station/label_detail.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/reversal_queries.h"
#include "station/station_window.h"
#include "station/verify_password.h"

namespace veska::station {
namespace {

QString qs(const std::string& texto) {
    return QString::fromStdString(texto);
}

// `coluna` is pasted into the SQL text because a column name cannot be a bound parameter; it must
// stay a constant from this code. The user name comes from input and is bound.
bool permissao(const char* coluna, const std::string& usuario) {
    db::Query q;
    q.setSql(QString(estornos::kPermissaoFuncionario).arg(coluna).toStdString());
    q.setString("USUARIO", usuario);
    q.open();
    return q.field(0).asInteger() == 1;
}

}  // namespace

bool TF_ImpressaoEtiquetas::PermiteSegundaVia(const std::string& usuario) {
    return permissao("PERMITE_IMPRESSAO_2_VIA", usuario);
}

bool TF_ImpressaoEtiquetas::PermiteReimpressao(const std::string& usuario) {
    return permissao("PERMITE_REIMPRESSAO_ETIQUETAS", usuario);
}

// Builds the request for one copy of an existing box. Q_Produto must already be open on that box
// and `estado.numero_caixa` set, which both callers do through abreProdutoDaCaixa. `motivo` is
// null for the last-label reprint and a number for a second copy.
labels::TEtiqueta TF_ImpressaoEtiquetas::pedidoDeReimpressao(const db::Variant& motivo) {
    const auto c = [this](const char* coluna) { return Q_Produto.fieldByName(coluna); };
    labels::TEtiqueta etq;
    etq.seta2ViaImpressa = true;
    etq.imprimeTesteira = ImprimirEtiqueta(c("codigo_produto").asString());
    etq.qtdEtiquetas = 1;
    etq.numeroCaixa = estado.numero_caixa;
    etq.portaImpressora = login_->ComboBox1->currentText().trimmed().toStdString();
    // Both layouts come from the same source: the product's pair when the station uses the default
    // layout and the product has one, otherwise the station's pair.
    if (estado.layout_padrao && !c("id_layout_exp").isNull()) {
        etq.idLayoutImpressao = c("id_layout_exp").asFloat();
        etq.idLayoutImpressaoSecundaria = c("id_layout_exp_secundario").asFloat();
    } else {
        etq.idLayoutImpressao = estado.layout_impressao;
        etq.idLayoutImpressaoSecundaria = buscaLayoutImpressaoSecundario();
    }
    // A language chosen at the station wins over the product's. With `idioma` 2 and a product
    // language of 3 the label uses 2; with `idioma` 0 it uses 3, and 0 remains only when the
    // product has none.
    if (estado.idioma != 0 || c("id_idioma").isNull())
        etq.idIdioma = db::Variant(estado.idioma);
    else
        etq.idIdioma = c("id_idioma").value();
    // The reprint names its entry and terminal too, so that its copy counts toward the limit.
    etq.idLoteEntrada = c("id_lote_entrada").value();
    etq.idMotivoSegundaVia = motivo;
    etq.nomeTerminal = estado.nomeTerminal;
    return etq;
}

// With `arquivo_balanca` filled in, the weighing flag is left as it stands. Otherwise weighing
// becomes active again and an open scale port is cleared.
void TF_ImpressaoEtiquetas::retomaPesagem() {
    if (!login_->arquivo_balanca.empty()) return;
    estado.pesagem.pesagemAtiva = true;
    if (ComPortBalanca && ComPortBalanca->isOpen()) ComPortBalanca->clear();
}

void TF_ImpressaoEtiquetas::B_SegundaViaClick() {
    limpaOperacoes();
    estado.segunda_via = true;
    if (!btnSegundaVia->isEnabled()) return;
    suspendePesagem();
    // Noted before the port is closed, since afterwards isOpen could no longer tell whether the
    // scale has to be reconnected.
    const bool balancaAberta = ComPortBalanca && ComPortBalanca->isOpen();
    if (balancaAberta) devices::FechaDispositivo(ComPortBalanca);
    fechaLeitorEstacao();
    // Runs after success, refusal and exception alike, so the station comes back to production in
    // each case. An open serial scale is reconnected with its stored settings; a network scale,
    // which suspendePesagem only paused, gets its flag back through retomaPesagem.
    const auto fim = [this, balancaAberta] {
        estadoDeEspera();
        if (balancaAberta) {
            estado.pesagem.pesagemAtiva = true;
            ConectaBalanca(estado.parametroPeriferico);
        }
        retomaPesagem();
        estado.producao = true;
    };
    try {
        segundaVia();
    } catch (...) {
        // The station is restored before the error travels on, because the handler further up
        // knows nothing of the closed ports.
        fim();
        throw;
    }
    fim();
}

// A chain of conditions, each of which may end the request with a plain return: password,
// permission, box number, existing box, active label type. B_SegundaViaClick restores the station
// afterwards, so nothing is undone here.
void TF_ImpressaoEtiquetas::segundaVia() {
    TF_VerificaSenha senha(this);
    if (ui::dialogs().execModal(senha) != QDialog::Accepted || !senha.Conectou) return;
    if (!PermiteSegundaVia(senha.Usuario->text().toStdString())) {
        mensagemEstacao(
            traduz("Usuário sem permissão para emitir segunda via de etiqueta! Verifique "
                   "as permissões no cadastro de funcionário!"),
            15);
        return;
    }
    Habilita_Desabilita_Botoes(false);
    auto d = criaDetalhe(QT_TRANSLATE_NOOP("veska", "Segunda Via"), "NORMAL");
    if (ui::dialogs().execModal(*d) != QDialog::Accepted || d->numeroCaixa().empty()) return;
    estado.numero_caixa = d->numeroCaixa();
    Q_DetalhesProduto.close();
    if (!abreProdutoDaCaixa(estado.numero_caixa)) {
        mensagemEstacao(traduz("Número de Etiqueta inexistente!"), 15);
        return;
    }
    if (Q_Produto.fieldByName("ativo").asInteger() == 0) {
        aviso(
            traduz("Operação não permitida! Tipo Etiqueta não informado no cadastro de Materiais, "
                   "na Aba Geral!"));
        return;
    }
    db::Query contagem;
    contagem.setSql(estornos::kQuantidadeSegundaVia);
    contagem.setVariant("id_lote_entrada", Q_Produto.fieldByName("id_lote_entrada").value());
    contagem.open();
    const auto limite = Q_Parametros.fieldByName("quantidade_segunda_via").asInteger();
    // The copies already recorded for this entry are compared with the parameter. With a limit of
    // 2, one earlier copy passes and two bring the message.
    if (limite <= contagem.fieldByName("qtd_segunda_via").asInteger()) {
        mensagemEstacao(traduz("A quantidade permitida de 2° Via para etiqueta \"") +
                            qs(estado.numero_caixa).trimmed() +
                            traduz("\" foi atingida. Limite: ") + QString::number(limite),
                        15);
        if (Q_Produto.fieldByName("segunda_via").asInteger() != 0) return;
    }
    // The reason is typed as a code: "12" is sent as 12, while empty or non-numeric text converts
    // to 0.
    const std::string motivo = d->Edit3->text().trimmed().toStdString();
    // The engine is kept in the station's state, so it outlives this function and the dialogs
    // closed with it.
    estado.v_gera_etiqueta = labels::TGeraEtiquetaTesteira::CriarEtq(
        pedidoDeReimpressao(db::Variant(QString::fromStdString(motivo).toDouble())), false);
}

void TF_ImpressaoEtiquetas::B_UltimaEtiquetaClick() {
    io::SerialPort* porta = ComDataPacketBalanca->port();
    // Without a port the packet reader gets no scale data while the password and the reprint are
    // handled. The pointer is kept in `porta`, and `fim` puts it back on the normal path and on an
    // exception.
    ComDataPacketBalanca->setPort(nullptr);
    const auto fim = [this, porta] {
        BitBtn3->setEnabled(false);
        ComDataPacketBalanca->setPort(porta);
    };
    try {
        if (btnUltimaEtiqueta->isEnabled()) ultimaEtiqueta();
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

void TF_ImpressaoEtiquetas::ultimaEtiqueta() {
    TF_VerificaSenha senha(this);
    // Nothing has been suspended yet at this point, but weighing is made active again before
    // leaving.
    if (ui::dialogs().execModal(senha) != QDialog::Accepted || !senha.Conectou) {
        retomaPesagem();
        return;
    }
    if (!PermiteReimpressao(senha.Usuario->text().toStdString())) {
        host::ExibeMensagemPadrao(
            traduz("Usuário sem permissão para Reimprimir Etiquetas! Verificar "
                   "permissões no cadastro de Funcionários, aba \"Produção\"!"),
            24, true);
        // Abort unwinds through B_UltimaEtiquetaClick, which gives the packet reader its port back
        // before passing it on.
        throw ui::Abort();
    }
    fechaLeitorEstacao();
    // As the second copy does: no weighing while the reprint is asked for.
    suspendePesagem();
    limpaOperacoes();
    estado.ultima_etiqueta = true;
    Habilita_Desabilita_Botoes(false);
    // "Last" is bound to the line's company, the current order, this terminal and the production
    // origin, so a label from another terminal or order is not picked up.
    db::Query ultima;
    ultima.setSql(estornos::kUltimaEtiqueta);
    ultima.setFloat("CODIGO_EMPRESA", login_->empresaLinha());
    ultima.setFloat("ID_TABELA_PCP", ordemAtual());
    ultima.setString("NOME_TERMINAL", estado.nomeTerminal);
    ultima.setString("ORIGEM", estado.Origem);
    ultima.open();
    // No row and a blank value both become an empty string, so the single test below covers the
    // two cases.
    estado.numero_caixa =
        ultima.isEmpty()
            ? std::string()
            : qs(ultima.fieldByName("ULTIMA_ETIQUETA").asString()).trimmed().toStdString();
    if (estado.numero_caixa.empty()) {
        mensagemEstacao(traduz("Etiqueta Inexistente!"), 15);
        B_Producao->setEnabled(true);
    } else {
        reimprimeUltima();
    }
    retomaPesagem();
}

void TF_ImpressaoEtiquetas::reimprimeUltima() {
    Q_DetalhesProduto.close();
    if (!abreProdutoDaCaixa(estado.numero_caixa)) {
        host::ExibeMensagemPadrao(
            traduz("Etiqueta \"") + qs(estado.numero_caixa) + traduz("\" não localizada !"), 24,
            true);
        return;
    }
    if (Q_Produto.fieldByName("ativo").asInteger() == 0) {
        aviso(
            traduz("Layout (") + qs(Q_Produto.fieldByName("id_layout_exp").asString()) +
            traduz(") encontra-se Inativo! Alterar o layout do Produto Origem para prosseguir com "
                   "a copia!"));
        throw ui::Abort();
    }
    // The null reason tells this reprint from a second copy, which carries a reason code.
    estado.v_gera_etiqueta =
        labels::TGeraEtiquetaTesteira::CriarEtq(pedidoDeReimpressao(db::Variant()), false);
    // Brings back production mode and the buttons that ultimaEtiqueta switched off.
    estadoDeEspera();
}

}  // namespace veska::station
