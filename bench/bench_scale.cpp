// Scale decoding speed on a stream as a network scale sends it, beside a baseline that only
// copies the same bytes: compare the items per second of each pair (Copy/Decode frames,
// Copy/Assemble stream reads).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "devices/scale.h"

namespace {

using veska::devices::TBalanca;

constexpr char kSTX = '\x02';
constexpr std::int16_t kTamanhoQuadro = 25;

// 25 bytes after STX: blank, seven-digit weight in grams, " kg ", status "ST" or "US", and a
// tail the decoder does not read.
std::string quadro(int gramas, bool estavel) {
    char texto[32];
    std::snprintf(texto, sizeof texto, " %07d kg %s  GS  0001\r\n", gramas, estavel ? "ST" : "US");
    return std::string(texto, kTamanhoQuadro);
}

// Boxes put on and taken off the scale: rising readings, then the box's weight held for a
// while, then zero again.
std::vector<std::string> quadrosGravados() {
    std::mt19937 sorteio(20261215);
    std::uniform_int_distribution<int> caixa(8000, 30000);
    std::vector<std::string> quadros;
    for (int n = 0; n < 400; ++n) {
        const int peso = caixa(sorteio);
        for (int p = 0; p < peso; p += peso / 4) quadros.push_back(quadro(p, false));
        for (int i = 0; i < 8; ++i) quadros.push_back(quadro(peso, true));
        for (int i = 0; i < 3; ++i) quadros.push_back(quadro(0, true));
    }
    return quadros;
}

// The same frames as one byte stream with STX in front of each, cut into socket reads of
// varying size.
std::vector<std::string> leiturasGravadas(const std::vector<std::string>& quadros) {
    std::string fluxo;
    for (const auto& q : quadros) fluxo += kSTX + q;
    std::mt19937 sorteio(7);
    std::uniform_int_distribution<std::size_t> tamanho(1, 64);
    std::vector<std::string> leituras;
    for (std::size_t i = 0; i < fluxo.size();) {
        const std::size_t n = std::min(tamanho(sorteio), fluxo.size() - i);
        leituras.push_back(fluxo.substr(i, n));
        i += n;
    }
    return leituras;
}

TBalanca decodificador() {
    TBalanca b;
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(7);
    b.setCasasDecimaisPeso(3);
    b.setUtilizaEstabilizacaoBalanca(1);
    b.setPosicaoCaracterEstabilizacao(13);
    b.setCaracterPesoEstavel("S");
    b.setTamanhoBuffer(kTamanhoQuadro);
    b.setCaracterInicioString(kSTX);
    return b;
}

const std::vector<std::string>& quadros() {
    static const auto q = quadrosGravados();
    return q;
}

const std::vector<std::string>& leituras() {
    static const auto l = leiturasGravadas(quadros());
    return l;
}

void CopyFrames(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& q : quadros()) {
            std::string copia(q);
            benchmark::DoNotOptimize(copia.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(quadros().size()));
}

void DecodeFrames(benchmark::State& state) {
    TBalanca b = decodificador();
    for (auto _ : state) {
        for (const auto& q : quadros()) {
            b.processarString(q);
            benchmark::DoNotOptimize(b.Peso());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(quadros().size()));
}

void CopyStreamReads(benchmark::State& state) {
    for (auto _ : state) {
        std::string buffer;
        for (const auto& l : leituras()) {
            buffer.append(l);
            if (buffer.size() > 64) buffer.clear();
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(quadros().size()));
}

void AssembleStreamReads(benchmark::State& state) {
    TBalanca b = decodificador();
    std::int64_t montados = 0;
    for (auto _ : state) {
        for (const auto& l : leituras()) {
            std::string q = b.geraStringLeitura(l);
            // A read may complete two frames; the second waits in the buffer.
            while (!q.empty()) {
                ++montados;
                q = b.geraStringLeitura({});
            }
        }
    }
    if (montados != state.iterations() * static_cast<std::int64_t>(quadros().size())) {
        state.SkipWithError("frames lost while assembling the stream");
    }
    state.SetItemsProcessed(montados);
}

BENCHMARK(CopyFrames);
BENCHMARK(DecodeFrames);
BENCHMARK(CopyStreamReads);
BENCHMARK(AssembleStreamReads);

}  // namespace

BENCHMARK_MAIN();
