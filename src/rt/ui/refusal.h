// What the input itself refuses, before a field's own check can run.
#pragma once

namespace rt::ui {

// A date that is no real day; a character the field's template does not take, or an amount
// whose text does not read as one (a letter, two commas); a character typed on into a full
// free-text field; a minus sign where the quantity cannot be negative; an amount with more
// digits than its field holds.
enum class Refusal { BadDate, NotAccepted, TooLong, Negative, TooBig };

}  // namespace rt::ui
