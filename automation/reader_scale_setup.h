#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "automation/reader_scale_link.h"

namespace veska::automation {

// The device set-up of a line without a conveyor link: the settings of its link, or the
// warning with which the thread's creation is abandoned.
struct PerifericosVerificados {
    std::optional<ConfiguracaoLeitorBalanca> configuracao;
    QString aviso;
};

// The workstation's default scale (Q_Balanca) and its device record, and the scale's port
// from the workstation's list of scales (Q_ListaBalanca).
PerifericosVerificados VerificarPerifericos(std::int32_t codigoEmpresa, const std::string& estacao);

}  // namespace veska::automation
