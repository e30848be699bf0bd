// A Konto is one bank account held in memory: a balance, the holder's name and an
// account number. It books every amount unchanged and checks nothing.
#pragma once

#include <cstdint>
#include <string>

namespace teller {

class Konto {
 public:
  // A new account with balance 0.
  Konto(std::int32_t nummer, std::string inhaber);

  // Accounts are values that are replaced whole, never copied.
  Konto(const Konto&) = delete;
  Konto& operator=(const Konto&) = delete;
  Konto(Konto&&) = default;
  Konto& operator=(Konto&&) = default;

  // Adds the amount to the balance.
  void einzahlen(float betrag);
  // Subtracts the amount from the balance.
  void auszahlen(float betrag);
  // Credits interest once at the rate in percent; see verzinst().
  void verzinsen(float zinsfuss);

  float getStand() const { return stand; }

 private:
  float stand = 0.0f;
  // The holder and the number are set at construction and replaced only with the whole
  // account; nothing reads them.
  [[maybe_unused]] std::string inhaber;
  [[maybe_unused]] std::int32_t nummer;
};

// The balance after crediting interest at `zinsfuss` percent on `stand`: the factor is
// zinsfuss / 100 rounded to float, and stand + stand * factor is rounded first to a
// 64-bit significand and then to float, on every platform.
float verzinst(float stand, float zinsfuss);

}  // namespace teller
