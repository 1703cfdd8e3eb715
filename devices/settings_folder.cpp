#include "settings_folder.h"

#include "platform/io/private_folder.h"

namespace veska::devices {
namespace {

// Without a trailing separator, which would make the checks follow a symbolic link.
QString pasta() {
    return io::userRuntimeFolder() + "/MIRABENT";
}

// What is wrong with the settings folder or its file, in the operator's words; empty when
// nothing is.
std::string problema(const QString& caminho, bool ehPasta) {
    const std::string nome =
        (ehPasta ? "A pasta de configuração \"" : "O arquivo \"") + caminho.toStdString() + "\" ";
    switch (io::trustOf(caminho, ehPasta)) {
        case io::Trust::Trusted:
        case io::Trust::Missing:
            return {};
        case io::Trust::OtherOwner:
            return nome + "pertence a outro usuário.";
        case io::Trust::OthersMayWrite:
            return nome + (ehPasta ? "pode ser alterada" : "pode ser alterado") +
                   " por outros usuários.";
        case io::Trust::Unusable:
            break;
    }
    return nome + (ehPasta ? "não é uma pasta comum." : "não é um arquivo comum.");
}

}  // namespace

std::string PastaConfiguracao() {
    io::makePrivateFolder(io::userRuntimeFolder());
    io::makePrivateFolder(pasta());
    return pasta().toStdString() + "/";
}

QString ArquivoPortas(std::string* recusa) {
    const QString arquivo = pasta() + "/PORT.INI";
    std::string texto = problema(pasta(), true);
    if (texto.empty()) texto = problema(arquivo, false);
    if (texto.empty()) return arquivo;
    if (recusa)
        *recusa = texto +
                  "\rPor segurança, o arquivo PORT.INI não será lido nem gravado até que isso "
                  "seja corrigido.";
    return {};
}

}  // namespace veska::devices
