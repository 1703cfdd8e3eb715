#pragma once

// What the link tests lend the links in place of the reading thread: pre-labels and lines
// as plain values, and a wait for the next result of a link.
#include <QString>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <stop_token>
#include <vector>

#include "automation/box_source.h"
#include "tests/devices/port_test_support.h"  // PrintTo for QString

namespace veska::test {

class ConsultasFixas : public automation::ConsultasLeitura {
  public:
    std::map<QString, automation::PreEtiquetaLida> porAlfa;
    std::map<qint64, automation::PreEtiquetaLida> porId;
    std::set<int> linhasAtivas;
    int limiteMs = 0;
    std::vector<int> linhasVerificadas;

    void adiciona(const QString& alfa, qint64 id, int linha) {
        automation::PreEtiquetaLida pre;
        pre.idPreEtiqueta = id;
        pre.idLinhaProducao = linha;
        porAlfa[alfa] = pre;
        porId[id] = pre;
        linhasAtivas.insert(linha);
    }
    std::optional<automation::PreEtiquetaLida> preEtiquetaPorAlfa(const QString& a) override {
        auto it = porAlfa.find(a);
        return it == porAlfa.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<automation::PreEtiquetaLida> preEtiquetaPorId(qint64 id) override {
        auto it = porId.find(id);
        return it == porId.end() ? std::nullopt : std::optional(it->second);
    }
    bool verificaLinha(int linha) override {
        linhasVerificadas.push_back(linha);
        return linhasAtivas.contains(linha);
    }
    int limitePesagemMs() const override { return limiteMs; }
};

// The link's next box or refusal, as the reading thread's loop would get it; an empty result
// when none came within the time.
inline automation::RetornoLeitura proximaCaixa(
    automation::FonteCaixas& link, automation::ConsultasLeitura& consultas,
    std::chrono::milliseconds limite = std::chrono::seconds(5)) {
    std::stop_source stop;
    const auto fim = std::chrono::steady_clock::now() + limite;
    while (std::chrono::steady_clock::now() < fim) {
        auto r = link.lerRetorno(stop.get_token(), consultas);
        if (!r.stringPlc.isEmpty() || !r.erro.isEmpty()) return r;
    }
    return {};
}

}  // namespace veska::test
