/*
 * Measures idle time on a replaceable clock and uses a QTimer only to wake up. Each wake-up, and
 * each adjustment of the clock, runs confere, which compares the time passed with the interval and
 * either waits for the rest or fires.
 */
#include "idle_countdown.h"

namespace veska::stops {
namespace {

// A static inside the function exists from its first use, whatever the start-up order of other
// files.
Relogio*& relogioDefinido() {
    static Relogio* relogio = nullptr;
    return relogio;
}

}  // namespace

void defineRelogioOcioso(Relogio* relogio) {
    relogioDefinido() = relogio;
}

Relogio& relogioOcioso() {
    static Relogio maquina;
    Relogio* definido = relogioDefinido();
    return definido ? *definido : maquina;
}

ContagemOciosa::ContagemOciosa(QObject* parent) : QObject(parent), relogio_(relogioOcioso()) {
    espera_.setSingleShot(true);
    connect(&espera_, &QTimer::timeout, this, &ContagemOciosa::confere);
    connect(&relogio_, &Relogio::ajustado, this, &ContagemOciosa::confere);
}

void ContagemOciosa::setEnabled(bool ligada) {
    if (ligada == ligada_) return;
    ligada_ = ligada;
    if (!ligada) {
        espera_.stop();
        return;
    }
    inicio_ = relogio_.agora();
    confere();
}

void ContagemOciosa::confere() {
    if (!ligada_) return;
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    const auto passou = duration_cast<milliseconds>(relogio_.agora() - inicio_);
    if (passou < intervalo_) {
        // With an interval of 30000 ms and 12000 ms passed, it waits another 18000 ms.
        espera_.start(intervalo_ - passou);
        return;
    }
    // Like a window timer: it fires, and keeps counting the next interval from now.
    inicio_ = relogio_.agora();
    // Restarted before the signal, so that a slot that disables the countdown really stops it;
    // started afterwards, the timer would run on.
    espera_.start(intervalo_);
    Q_EMIT timeout();
}

}  // namespace veska::stops
