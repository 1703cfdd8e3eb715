/*
 * Keeps a fixed list of PLC and ERP error codes, with Portuguese descriptions and sample PLC
 * texts, and turns it into the content of a printable report. Q_ListError owns the list and
 * relatorioErros walks it, giving one report row per entry in list order. The rows copy the string
 * constants of the unnamed namespace when the list is first asked for, so that first call must not
 * come from another file's static initialiser, where the constants may not be constructed yet.
 * Nothing is read from a database; the logo and the clock are the report's outside inputs.
 */
#include "error_table.h"

#include <QDateTime>

namespace veska::automation {
namespace {

// In the samples with letters, nine C, ten S, one T and two P make a 22-character code. The S
// block stands at offsets 9 to 18, the slice that lerRetorno in reader_scale_link.cpp takes as the
// pre-label id.
const QString kSemLeitura = "CB1_Balanza = 0000000000000000000000 Peso = 12345g";
const QString kSemPeso = "CB1_Balanza = CCCCCCCCCSSSSSSSSSSTPP Peso = 00000g";
const QString kComPeso = "CB1_Balanza = CCCCCCCCCSSSSSSSSSSTPP Peso = 12345g";
// The same sample in one piece: 22 characters of code, a '%', five digits of grams and the 'g', 29
// characters together.
const QString kPlc = "CCCCCCCCCSSSSSSSSSSTPP%12345g";

}  // namespace

const std::vector<ErroListado>& Q_ListError() {
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference. Entries given as {} have null strings, which relatorioErros sees as empty.
    static const std::vector<ErroListado> lista = {
        {"ERROR_0001", "Não leitura de pré-etiqueta na balança", kSemLeitura,
         "0000000000000000000000%12345g"},
        {"ERROR_0002", "Não leitura de peso na balança", kSemPeso, "CCCCCCCCCSSSSSSSSSSTPP%00000g"},
        {"ERROR_0003", "Peso fora do range ou diferente com o primário", kComPeso, kPlc},
        {"ERROR_0004", "Código não gerado no encaixotamento (Caixa não existe)", kComPeso, kPlc},
        {"ERROR_0005", "Código com etiqueta de caixa gerada (Caixa já utilizada)", kComPeso, kPlc},
        {"ERROR_0006", "Código sem ordem de produção", kComPeso, "CCCCCCCCCSSSSSSSSSSTPP"},
        {"ERROR_0007", "Peso médio não coincide com pesagem", kComPeso, kPlc},
        {"ERROR_0008", "Peso abaixo do permitido", kComPeso, kPlc},
        {"ERROR_0009", "Peso acima do permitido", kComPeso, kPlc},
        {"ERROR_0010", "ERROR_0010: Não leitura de quantidade de peças", kComPeso,
         "CCCCCCCCCSSSSSSSSSST00%12345g"},
        {"ERROR_0011", "Quantidade de peças abaixo do permitido", {}, {}},
        {"ERROR_0012", "Quantidade de peças acima do permitido", {}, {}},
        {"ERROR_0013", "Quantidade de OP acima do permitido", {}, {}},
        {"ERROR_0014",
         "Linha de produção não está ativa ou não pertence a linha automática",
         {},
         {}},
        {"ERROR_0015",
         "Utilização de peso padrão fora do limite mínimo e máximo permitidos",
         {},
         {}},
        {"ERROR_0016", "Item já concluído!", {}, {}},
        {"ERROR_0017",
         "Quantidade de peça informada ultrapassou a quantidade restante possível em relação a "
         "matéria prima que entrou na produção!",
         {},
         {}},
        {"ERROR_0018", "Coleta de amostra não realizada!", {}, {}},
        {"ERROR_0019",
         "Layout de etiqueta com diferença no tamanho de caracteres permitidos.",
         {},
         {}},
        {"ERROR_0020", "Caixa selecionada para Coleta de Amostra.", {}, {}},
        {"ERROR_0021", "O.P já atingiu a quantidade de peso programada para este produto.", {}, {}},
        {"ERROR_0022", "Falta pesar o restante da O.P", {}, {}},
        {"ERROR_9992", "Erro na impressão da etiqueta testeira", {}, {}},
        {"ERROR_9993",
         "Erro ao montar estrutura de leitura: Quantidade de tag's divergente",
         {},
         {}},
        {"ERROR_9994", "Erro ao buscar nomes da tag's na tabela de parâmetros", {}, {}},
        {"ERROR_9995", "Tag referente ao servidor divergente ou não parametrizada", {}, {}},
        {"ERROR_9996",
         "Tag referente ao identificador de leitura divergente ou não parametrizada",
         {},
         {}},
        {"ERROR_9997",
         "Tag referente aos dados da balança divergente ou não parametrizada",
         {},
         {}},
        {"ERROR_9998",
         "Tag referente a confirmação de leitura divergente ou não parametrizada",
         {},
         {}},
        {"ERROR_9999", "Erro geral", {}, {}},
    };
    return lista;
}

host::TableReportContent relatorioErros(const QImage& logotipo) {
    host::TableReportContent c;
    c.title = "Tabela de Erros do PLC / ERP";
    // Columns, widths and the cells pushed per row must keep the same count and order, three here.
    // The sample column has a blank heading.
    c.columns = {"Código DataMatrix", "Descrição do Erro", ""};
    c.widths = {2, 5, 5};
    for (const ErroListado& erro : Q_ListError()) {
        // The line break is added just when there is a second text, so a lone LABEL1 gets no empty
        // line below it. ERROR_0011 has neither text and gets an empty cell.
        const QString exemplo =
            erro.LABEL2.isEmpty() ? erro.LABEL1 : erro.LABEL1 + "\n" + erro.LABEL2;
        c.rows.push_back({erro.CODIGO, erro.DESCRICAO, exemplo});
    }
    // The time is that of building the content, not of printing it; "hh" without an AM/PM mark
    // gives 24-hour time.
    c.footer = QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss") +
               "  Mirabent - Sistemas Coperativos";
    c.logo = logotipo;
    return c;
}

}  // namespace veska::automation
