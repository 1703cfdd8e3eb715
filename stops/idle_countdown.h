#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace veska::stops {

// The clock the idle countdown measures with: the machine's steady clock, or one that a test
// sets (it emits `ajustado` whenever it is moved).
class Relogio : public QObject {
    Q_OBJECT

  public:
    using Instante = std::chrono::steady_clock::time_point;
    virtual Instante agora() const { return std::chrono::steady_clock::now(); }

  Q_SIGNALS:
    void ajustado();
};

// The clock of every idle countdown created from now on; nullptr puts the machine's back.
void defineRelogioOcioso(Relogio* relogio);
Relogio& relogioOcioso();

// A countdown that fires once its interval has passed on its clock since it was enabled.
// Enabling a running countdown leaves it alone; enabling a stopped one starts it anew.
class ContagemOciosa : public QObject {
    Q_OBJECT

  public:
    explicit ContagemOciosa(QObject* parent = nullptr);

    void setInterval(std::chrono::milliseconds intervalo) { intervalo_ = intervalo; }
    std::chrono::milliseconds interval() const { return intervalo_; }
    void setEnabled(bool ligada);

  Q_SIGNALS:
    void timeout();

  private:
    void confere();  // fires when due, or waits on the machine's timer for the rest

    Relogio& relogio_;
    QTimer espera_;
    std::chrono::milliseconds intervalo_{30000};
    Relogio::Instante inicio_{};
    bool ligada_ = false;
};

}  // namespace veska::stops
