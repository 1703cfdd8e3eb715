/*
 * Reads the workstation's name and its temporary folder from the environment, with the host name
 * and "/tmp" as fallbacks. Nothing is cached, so each call sees the current values.
 */
#include "workstation.h"

#include <unistd.h>

#include <cstdlib>

#include "host/text_helpers.h"
#include "platform/db/utf8_text.h"

namespace veska::host {
namespace {

// The name asked for with a buffer of 16 characters: at most 15 and the terminator.
std::string computerName() {
    char buffer[256] = {};
    // The last byte stays zero, so the text ends even when a long name fills the rest.
    gethostname(buffer, sizeof buffer - 1);
    return std::string(buffer).substr(0, 15);
}

bool usableClientName(const std::string& name) {
    // A three-character name such as "PC1" is refused, and the computer's own name is used.
    return !(name.empty() || name == "Console" || name == "MS Sans Serif" ||
             db::utf8Length(name) < 4 || name.find('?') != std::string::npos ||
             name.find("ÿ") != std::string::npos);
}

}  // namespace

std::string NomeTerminal() {
    const char* client = std::getenv("ClientName");
    const std::string name = aparado(client ? client : "");
    return textoMaiusculo(usableClientName(name) ? name : computerName());
}

std::string PastaTemporaria() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder.substr(0, 260);
}

}  // namespace veska::host
