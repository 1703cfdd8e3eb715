#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "automation/box_source.h"
#include "automation/link_texts.h"
#include "platform/io/opc_library.h"

namespace veska::automation {

// The PLC items of a workstation (Q_ParametrosPLC).
struct TagsPLC {
    QString TagServer;
    QString TagIdent;
    QString TagRead;  // data item i is TagRead + "[i]"
    QString TagWrite;
};

// An Asuan line's PLC, read and written through OPC items: the identifier item is "1" while
// a box waits in the 32 data items (its PLC string as character codes, cut at the first
// NUL); the workstation writes "1" to the write item while it waits and "0" while it
// processes a box. The library's calls are made one at a time.
class LinkAsuan : public FonteCaixas {
  public:
    static constexpr int kSlotEscrita = 98;
    static constexpr int kSlotIdentificador = 99;
    static constexpr int QtdeTagLeitura = 31;

    LinkAsuan(std::unique_ptr<io::OpcLibrary> biblioteca, std::int32_t conexao, std::int32_t grupo);
    ~LinkAsuan() override;

    // Adds the item in its slot; false when the server gave no handle.
    bool AdicionarItemOPC(const QString& nome, int slot);
    void EscreverItemOPC(int slot, const QString& valor);

    RetornoLeitura lerRetorno(std::stop_token stop, ConsultasLeitura& consultas) override;
    void aguardando() override { EscreverItemOPC(kSlotEscrita, QStringLiteral("1")); }
    void sincronizar() override { EscreverItemOPC(kSlotEscrita, QStringLiteral("0")); }
    void responder(const RetornoLeitura&, const QString&) override {}
    // Writes "0" to the write item, then removes the items and the group and disconnects.
    void desconectar() override;

  private:
    RetornoLeitura leIdentificador();
    RetornoLeitura leDados();

    std::mutex mutex_;
    std::unique_ptr<io::OpcLibrary> biblioteca_;
    std::int32_t myconnectionhandle;
    std::int32_t mygrouphandle;
    std::map<int, std::int32_t> itens_;  // slot: item handle
    int mynumselecteditems = 0;
    bool caixaTomada_ = false;  // the identifier has not left "1" since the last box
};

// What the creation of an Asuan line's thread gets from the OPC set-up.
struct PreparoAsuan {
    std::unique_ptr<LinkAsuan> link;  // none: the creation is abandoned
    QString aviso;                    // shown in ".:: Advertência ::." when abandoned
    QString vERRO;                    // a set-up failure the thread records
    bool pararProcesso = false;       // the window stops the process when the thread ends
};

// Q_ParametrosPLC for the company and workstation; nothing when it fails or has no row.
std::optional<TagsPLC> ParametrosPLC(std::int32_t empresa, const std::string& estacao);

// Loads the OPC client library from `biblioteca` (a file name), reads the tags, connects to
// the server and adds the write, identifier and 32 data items.
PreparoAsuan PrepararAsuan(const QString& biblioteca, std::int32_t empresa,
                           const std::string& estacao);

}  // namespace veska::automation
