#pragma once

#include "workspace/said.h"

// The program's own status-line texts, word for word: the Russian of their messages in
// workspace/said_list.h, where their English stands beside them.
namespace linearium::messages {

inline constexpr const char* kBusy = said::kBusy.text;
inline constexpr const char* kBlanksFilled = said::kBlanksFilled.text;
inline constexpr const char* kNotSquare = said::kNotSquare.text;
inline constexpr const char* kDeterminantTooLarge = said::kDeterminantTooLarge.text;
inline constexpr const char* kMinorTooLarge = said::kMinorTooLarge.text;
inline constexpr const char* kTooSmall = said::kTooSmall.text;
inline constexpr const char* kNoInverse = said::kNoInverse.text;
inline constexpr const char* kEnterSecondMatrix = said::kEnterSecondMatrix.text;
inline constexpr const char* kEnterNumber = said::kEnterNumber.text;
inline constexpr const char* kDone = said::kDone.text;
inline constexpr const char* kProductTooLarge = said::kProductTooLarge.text;
inline constexpr const char* kShapeMismatch = said::kShapeMismatch.text;

}  // namespace linearium::messages
