// How the text a clerk typed into an amount field is read, as a whole, when the field is left.
//
// Brazilian notation first: with a comma, the comma is the decimal separator and points group
// the thousands ("1.234,56"). Without one, a point followed by one or two digits at the end is
// the decimal separator ("1234.56", "0.5"), and any other point groups thousands ("1.234" is
// one thousand two hundred and thirty-four); in a field of more decimals (a rate, a factor)
// a point followed by as many digits as it has decimals or fewer is its decimal separator. Blanks around the text are ignored, a minus sign
// may lead it. Anything else is refused, never guessed at: a letter or a blank inside ("R$ 10",
// "12a34"), two commas, a point after the comma, thousands groups that are not of three
// digits, more decimals than the field has or more whole digits than it holds, and a minus sign
// where the quantity cannot be negative.
#pragma once

#include <optional>
#include <string_view>

#include "rt/text/decimal.h"
#include "rt/ui/refusal.h"

namespace rt::ui {

// The places an amount field holds: digits before and after the decimal separator, and whether
// it may hold a negative amount (a gain or a loss; not an income, a tax or a payment).
struct AmountPlaces {
  int whole = 0;
  int decimals = 0;
  bool negative = true;
};

// The amount the text stands for, or why it is refused.
struct TypedAmount {
  rt::text::Decimal value;
  std::optional<Refusal> refusal;
  bool ok() const { return !refusal.has_value(); }
};

TypedAmount readTypedAmount(std::string_view text, const AmountPlaces& places);

}  // namespace rt::ui
