#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>

#include "automation/box_source.h"
#include "automation/link_texts.h"

namespace veska::automation {

// What the link of a line is made from: the line's conveyor supplier and conveyor address.
struct LinhaAutomatizada {
    std::int32_t idLinhaProducao = 0;
    std::int32_t codigoEmpresa = 0;
    QString fornecedor;  // FORNECEDOR_ESTEIRA_AUTOMAT
    QString host;        // HOST_AUTOMATIZACAO
    quint16 porta = 0;   // PORT_AUTOMATIZACAO; 0 when none
};

LinhaAutomatizada LerLinhaAutomatizada(std::int32_t idLinhaProducao);

// The link made for a line, or why the thread's creation is abandoned (aviso without a
// link), and the set-up failures that do not abandon it: warnings to show and an error the
// thread records, after which the window stops the process.
struct LinkCriado {
    std::unique_ptr<FonteCaixas> fonte;
    QStringList avisos;
    QString vERRO;
    bool pararProcesso = false;
};

// Sets the line's link up by its supplier: "Asuan" the OPC items (the OPC client library is
// the file `bibliotecaOpc`), "Aplipack" the TCP client, "Torfresma" the TCP server,
// anything else the workstation's serial reader and scale. A set-up error (vERRO) is written
// as an automation record of the line, as a refused box would be.
LinkCriado CriarLink(const LinhaAutomatizada& linha, const std::string& estacao, StatusLink status,
                     const QString& bibliotecaOpc);

}  // namespace veska::automation
