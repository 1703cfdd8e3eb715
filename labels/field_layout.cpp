/*
 * Prints a label whose layout is a list of fields. The data statement is opened first to learn its
 * column types, then each field becomes an SQL expression, and a final statement built on the data
 * statement returns the formatted text. Its rows go to a label file for the port or spooler, or
 * straight to the port as one UTF-8 text. Rendering returns a Montagem, from which the entry point
 * decides what to send, what to undo and what to report. The engine's Impressaodll flag selects
 * text mode and is cleared at the end.
 */
#include "labels/field_layout.h"

#include <optional>
#include <stdexcept>

#include "host/session_helpers.h"
#include "host/text_helpers.h"
#include "labels/field_layout_columns.h"
#include "labels/field_layout_file.h"
#include "labels/job_lock.h"
#include "labels/label_engine.h"
#include "labels/label_parameters.h"
#include "labels/printer_output.h"
#include "labels/slaughter_register_mark.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

namespace veska::labels {
namespace {

// What the layout made of the label before anything was sent to a port or the spooler.
struct Montagem {
    bool arquivoPronto = false;            // file mode: the label file is complete
    bool textoEnviado = false;             // text mode: the text reached the port
    std::optional<std::string> semLinhas;  // the operator's message when the data gave no row
};

// Binds only the parameters the list knows; the others are left as they are.
void atribuiParametros(db::Query& q, const TParametrosEtiquetaList& lista) {
    for (const auto& nome : q.paramNames())
        if (const TParametrosEtiqueta* p = lista.GetParam(nome)) AtribuiParametro(q, nome, *p);
}

// Ordered by record and then by field, which is the order in which the expressions are collected.
std::vector<CampoLayout> leCampos(const std::string& conexao, const db::Variant& idLayoutExp) {
    db::Query q(conexao);
    q.setSql(
        "SELECT /*PRG #8214*/ r.ordem ordem_registro       , l.ID_LAYOUT_EXP_CAMPO       , "
        "l.ID_LAYOUT_EXP_REGISTRO       , l.ORDEM       , l.TIPO       , l.FORMATO       , "
        "l.TAMANHO       , l.CONTEUDO       , l.NOME       , l.ELIMINA_ESPACO_VAZIO       , "
        "r.FIXO    FROM VESKA_VEN.LAYOUT_EXP_CAMPO l,         veska_ven.layout_exp_registro r   "
        "WHERE l.id_layout_exp_registro = r.id_layout_exp_registro     AND r.id_layout_exp = "
        ":id_layout_exp   ORDER BY r.ordem, l.ordem");
    q.setFloat("id_layout_exp", idLayoutExp.toDouble());
    q.open();
    std::vector<CampoLayout> campos;
    for (; !q.eof(); q.next()) {
        campos.push_back({q.fieldByName("ordem_registro").asString(),
                          q.fieldByName("FIXO").asInteger() == 1, q.fieldByName("TIPO").asString(),
                          q.fieldByName("FORMATO").asString(), q.fieldByName("TAMANHO").asString(),
                          q.fieldByName("CONTEUDO").asString(),
                          q.fieldByName("ELIMINA_ESPACO_VAZIO").asInteger() == 1});
    }
    return campos;
}

std::string mensagemSemLinhas(const db::Query& dados, double idLayout) {
    const auto nomes = dados.paramNames();
    std::string lista;
    // Puts each parameter and its value on a line of its own, so the operator's message shows
    // which data was searched for.
    for (const auto& nome : nomes) lista += nome + " = " + dados.param(nome).toString() + "\r";
    return "Etiqueta não impressa, faça a pesagem novamente.Layout (" + db::floatToText(idLayout) +
           ") ! Parametros: " + lista + "Total parametros: " + std::to_string(nomes.size());
}

// File mode: the columns of one record share the part of their name before the first "_".
void gravaArquivo(db::Query& linhas, ArquivoEtiqueta& arquivo) {
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        std::string registro, buffer;
        for (int i = 0; i < linhas.fieldCount(); ++i) {
            const db::Field coluna = linhas.field(i);
            // Columns R1_1, R1_2 and R2_1 give two lines, the first joining both R1 columns. A
            // name without "_" is taken whole.
            const std::string nome = coluna.name().substr(0, coluna.name().find('_'));
            // The first column has no record before it, so it must not write an empty line.
            if (i > 0 && nome != registro) {
                arquivo.escreveLinha(buffer);
                buffer.clear();
            }
            registro = nome;
            buffer += coluna.asString();
        }
        // The last record has no following column to trigger its line, so it is written here.
        arquivo.escreveLinha(buffer);
    }
    // Closed before returning, because the caller then sends the file by its path.
    arquivo.fecha();
}

std::string textoUnico(db::Query& linhas) {
    std::string texto;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        for (int i = 0; i < linhas.fieldCount(); ++i) {
            const db::Field coluna = linhas.field(i);
            // Columns with UNICODE in their name hold hexadecimal text and are decoded; the others
            // are taken as they are. Everything is joined without separators.
            texto += coluna.name().find("UNICODE") != std::string::npos
                         ? host::HexParaTexto(coluna.asString())
                         : coluna.asString();
        }
    }
    return texto;
}

// Text mode: the label carries text beyond the printers' code page, so it goes as UTF-8. A
// failed send is told to the operator; the entry stays, as for a template layout.
bool enviaTexto(TGeraEtiquetaTesteira& motor, const std::string& texto) {
    std::string erro;
    try {
        // Held to the end of the try block, so it covers the send but not the message shown to the
        // operator after a failure.
        const auto trava = travaEnvioPorta(motor.etiqueta.usaSpoolImpressora);
        EnviaTextoPorta(texto, motor.etiqueta.portaImpressora, CodificacaoTexto::Utf8);
        return true;
    } catch (const std::exception& e) {
        erro = e.what();
    }
    motor.mostraMensagem(erro, 20, true);
    return false;
}

// Steps from the data statement to the rendered label; any error is a layout error.
Montagem montaEtiqueta(TGeraEtiquetaTesteira& motor, const LayoutExp& layout, double idLayout,
                       ArquivoEtiqueta& arquivo) {
    const TEtiqueta& etq = motor.etiqueta;
    db::Query dados(motor.dataBaseNameThread);
    // The label's own statement takes precedence over the layout's, unless it is blank.
    dados.setSql(host::aparado(etq.sqlFixaImpressao).empty() ? layout.sql : etq.sqlFixaImpressao);
    const TParametrosEtiquetaList lista = ParametrosEtiqueta(
        dados.paramNames(), etq, motor.quantidadeEtiquetasInternas, FormaLayout::Campos);
    atribuiParametros(dados, lista);
    // Opened before the fields are read, since their expressions depend on the types of its
    // columns.
    dados.open();

    std::vector<std::string> expressoes;
    for (const CampoLayout& campo : leCampos(motor.dataBaseNameThread, layout.id)) {
        // Only these two types name a column of the data statement. For the others no column is
        // looked up, and the type is passed as Unknown.
        const bool coluna = campo.tipo == "V" || campo.tipo == "U";
        // A single field of this type switches the whole label to text mode.
        if (campo.tipo == "U") motor.Impressaodll = true;
        const std::string e = ExpressaoCampo(
            campo, coluna ? dados.fieldByName(campo.conteudo).dataType() : db::FieldType::Unknown);
        if (!e.empty()) expressoes.push_back(e);
    }
    db::Query linhas(motor.dataBaseNameThread);
    // The final statement is built from the data statement's text, so the same parameters are
    // bound to it again.
    linhas.setSql(ComandoFinal(expressoes, dados.sqlText()));
    atribuiParametros(linhas, lista);
    linhas.open();
    // No rows is not treated as a layout error: the message goes back to the caller, which undoes
    // the entry under its own reason.
    if (linhas.isEmpty()) return {false, false, mensagemSemLinhas(dados, idLayout)};
    if (motor.Impressaodll) return {false, enviaTexto(motor, textoUnico(linhas)), {}};
    gravaArquivo(linhas, arquivo);
    return {true, false, {}};
}

// The rendered label, or, after a layout error was shown and the entry undone, nothing.
Montagem montaOuAvisa(TGeraEtiquetaTesteira& motor, const LayoutExp& layout, double idLayout,
                      ArquivoEtiqueta& arquivo) {
    std::string erro;
    try {
        // Inside the try block, so a failure to reserve the file is shown and undone like any
        // other layout error.
        arquivo.reserva(PastaEtiquetas(), motor.etiqueta.numeroCaixa);
        // A null ativo counts as active; only an explicit 0 stops the print.
        if (!layout.ativo.isNull() && layout.ativo.toInt() == 0) {
            motor.mostraMensagem("O Layout Informado(" + db::floatToText(idLayout) +
                                     ") encontra-se inativo! Por favor, verifique!",
                                 20, true);
            throw ui::Abort();
        }
        return montaEtiqueta(motor, layout, idLayout, arquivo);
    } catch (const std::exception& e) {
        erro = e.what();
    }
    const std::string mensagem = "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r" +
                                 layout.id.toString() + " - " + layout.descricao + "!\r\r" + erro;
    motor.mostraMensagem(mensagem, 9, true);
    // The prefix tells the reasons apart: 02 for no rows, 03 for a layout error, 04 for a failed
    // file send.
    motor.DesfazLancamento("03-" + mensagem);
    // With every field unset the caller sends nothing and does not undo the entry a second time.
    return {};
}

bool enviaArquivo(TGeraEtiquetaTesteira& motor, const ArquivoEtiqueta& arquivo) {
    const MensagemImpressao mensagem = [&motor](const std::string& t, int f, bool s) {
        motor.mostraMensagem(t, f, s);
    };
    const std::string caminho = arquivo.caminho().string();
    // The two senders report in opposite ways: the spooler returns 0 on success, the port call a
    // true value on failure.
    if (motor.etiqueta.usaSpoolImpressora) return EnviaArquivoSpooler(caminho, "", mensagem) == 0;
    return !EnviaArquivoPorta(caminho, motor.etiqueta.portaImpressora, mensagem);
}

}  // namespace

bool ImprimeLayoutCampos(TGeraEtiquetaTesteira& motor, const LayoutExp& layout, double idLayout) {
    const TEtiqueta& etq = motor.etiqueta;
    ArquivoEtiqueta arquivo;
    const Montagem montagem = montaOuAvisa(motor, layout, idLayout, arquivo);
    if (montagem.semLinhas) {
        // Undone before the message is shown, so the entry is not left standing while the operator
        // reads it.
        motor.DesfazLancamento("02-" + *montagem.semLinhas);
        motor.mostraMensagem(*montagem.semLinhas, 20, true);
    }
    if (idLayout != 0) host::RegistraUsoLayout(motor.dataBaseNameThread, idLayout);
    if (etq.setaImpressaoClassificacaoFinalRastreabilidade && !host::aparado(etq.cracha).empty())
        MarcaRegistroAbate(motor.dataBaseNameThread, etq);
    // A failed text send stays false here and skips the undo below, which belongs to file mode.
    bool impressa = montagem.textoEnviado;
    if (montagem.arquivoPronto) {
        impressa = enviaArquivo(motor, arquivo);
        if (!impressa) motor.DesfazLancamento("04-Falha na impressão");
    }
    arquivo.remove();
    // The flag lives in the engine, so if it stayed set the next field layout would go out as text
    // even without a field of type U.
    motor.Impressaodll = false;
    return impressa;
}

}  // namespace veska::labels
