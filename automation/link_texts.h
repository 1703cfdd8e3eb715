#pragma once

#include <QString>
#include <functional>

// What the conveyor, reader and scale links say: the refusals they find in a message, the
// status texts of the window's status edit and the set-up warnings.
namespace veska::automation {

// The window's status edit, set from the link's threads; the window queues it to itself.
using StatusLink = std::function<void(const QString& texto)>;

namespace erros {
inline const QString kSemPreEtiqueta =
    QStringLiteral("ERROR_0001: Não leitura de pré-etiqueta na balança");
inline const QString kSemPeso = QStringLiteral("ERROR_0002: Não leitura de peso na balança");
inline const QString kCaixaNaoExiste =
    QStringLiteral("ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)");
inline const QString kLinhaInativa = QStringLiteral(
    "ERROR_0014: Linha de produção não está ativa ou não pertence a linha automática");
inline const QString kTamanhoLayout = QStringLiteral(
    "ERROR_0019: Layout de etiqueta com diferença no tamanho de caracteres permitidos.");
inline const QString kTagsDivergentes = QStringLiteral(
    "ERROR_9993: Erro ao montar estrutura de leitura: Quantidade de tag's divergente");
inline const QString kNomesTags =
    QStringLiteral("ERROR_9994: Erro ao buscar nomes da tag's na tabela de parâmetros");
inline const QString kTagServidor =
    QStringLiteral("ERROR_9995: Tag referente ao servidor divergente ou não parametrizada");
inline const QString kTagIdentificador = QStringLiteral(
    "ERROR_9996: Tag referente ao identificador de leitura divergente ou não parametrizada");
inline const QString kTagDados = QStringLiteral(
    "ERROR_9997: Tag referente aos dados da balança divergente ou não parametrizada");
}  // namespace erros

// The PLC string recorded for a message of the wrong length.
inline const QString kStringPlcInvalida = QString(29, QLatin1Char('0')) + QLatin1Char('g');

inline QString erroTamanho(const QString& mensagem) {
    return erros::kTamanhoLayout + QStringLiteral(": ") + mensagem;
}

inline QString avisoPortaNaoAberta(const QString& motivo = {}) {
    return QStringLiteral("Não foi possível abrir a porta de comunicação \"") + motivo;
}

// The text left-padded with zeros to `tamanho` characters.
QString CompletarZeros(const QString& texto, int tamanho);

}  // namespace veska::automation
