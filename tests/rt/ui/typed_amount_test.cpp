// How the text typed into an amount is read: Brazilian notation first, anything doubtful
// refused rather than guessed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rt/text/decimal.h"
#include "rt/ui/typed_amount.h"

namespace rt::ui {
namespace {

using rt::text::Decimal;
using namespace rt::text::literals;

struct Caso {
  const char* texto;
  AmountPlaces casas;
  std::optional<Decimal> valor;  // nothing: refused
  Refusal recusa = Refusal::NotAccepted;
};

TEST(TypedAmountTest, ReadsBrazilianNotationAndRefusesWhatIsNoAmountOfTheField) {
  const AmountPlaces dinheiro{8, 2, false};  // "@Ez 99,999,999.99", an income
  const AmountPlaces resultado{9, 2, true};  // a month's gain or loss
  const Caso casos[] = {
      {"1.234,56", dinheiro, 1234.56_d},
      {"1234,56", dinheiro, 1234.56_d},
      {"1234.56", dinheiro, 1234.56_d},  // a point and two digits at the end: the cents
      {"1234.5", dinheiro, 1234.5_d},
      {"1.234", dinheiro, 1234_d},  // three digits after the point: thousands
      {"1.234.567,89", dinheiro, 1234567.89_d},
      {"1.234.567", dinheiro, 1234567_d},
      {"  500  ", dinheiro, 500_d},
      {",5", dinheiro, 0.5_d},
      {"0,00", dinheiro, 0_d},
      {"", dinheiro, 0_d},
      {"99.999.999,99", dinheiro, 99999999.99_d},
      {"00012,30", dinheiro, 12.3_d},
      {"R$ 1.234,56 referente", dinheiro, std::nullopt},
      {"35o,00", dinheiro, std::nullopt},
      {"12a34", dinheiro, std::nullopt},
      {"1,234,56", dinheiro, std::nullopt},  // two commas
      {"1,234.56", dinheiro, std::nullopt},  // a point after the comma
      {"12.34.567", dinheiro, std::nullopt},  // thousands not grouped by three
      {"1..234", dinheiro, std::nullopt},
      {"12.", dinheiro, std::nullopt},
      {"1 234", dinheiro, std::nullopt},
      {",", dinheiro, std::nullopt},
      {"-", resultado, std::nullopt},
      {"1234567890123", dinheiro, std::nullopt, Refusal::TooBig},
      {"123.456.789", dinheiro, std::nullopt, Refusal::TooBig},
      {"1,234", dinheiro, std::nullopt, Refusal::TooBig},  // more cents than the field has
      {"-300", dinheiro, std::nullopt, Refusal::Negative},
      {"-1.234,56", dinheiro, std::nullopt, Refusal::Negative},
      {"-1.234,56", resultado, -1234.56_d},
      {"-12345678", resultado, -12345678_d},
      {"-123456789", resultado, std::nullopt, Refusal::TooBig},  // the sign takes a place
      {"-x", resultado, std::nullopt},
      {"1.23456", AmountPlaces{1, 5, false}, 1.23456_d},  // a rate: its decimals after the point
      {"1.234", AmountPlaces{1, 5, false}, 1.234_d},
      {"1.234567", AmountPlaces{1, 5, false}, std::nullopt},
  };
  for (const Caso& c : casos) {
    const TypedAmount lido = readTypedAmount(c.texto, c.casas);
    if (c.valor) {
      EXPECT_TRUE(lido.ok()) << c.texto;
      EXPECT_EQ(lido.value, *c.valor) << c.texto;
    } else {
      ASSERT_FALSE(lido.ok()) << c.texto;
      EXPECT_EQ(*lido.refusal, c.recusa) << c.texto;
    }
  }
}

}  // namespace
}  // namespace rt::ui
