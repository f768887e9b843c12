#pragma once

#include <memory>
#include <vector>

#include "exact/exact_source.h"

namespace linearium {

// The sources of the commands' exact values. Each takes the columns its command read, as they
// were (texts and exact spans), and gives nullptr when keeping them would pass the budget of
// ExactSource; result cell (c, r) has the value of the same operation on the exact values of
// the cells the command read for it.

// Sum or difference: first[c] minus or plus second[c], row by row.
std::shared_ptr<const ExactSource> ElementWiseExact(bool difference,
                                                    std::vector<ColumnSnapshot> first,
                                                    std::vector<ColumnSnapshot> second);
// Every element of first times the number.
std::shared_ptr<const ExactSource> ScaleExact(std::vector<ColumnSnapshot> first, Exact number);
// first: the n columns of the m x n first factor; second: the p columns of the n x p second.
std::shared_ptr<const ExactSource> ProductExact(std::vector<ColumnSnapshot> first,
                                                std::vector<ColumnSnapshot> second, int n);

enum class SquareResult { kDeterminant, kMinors, kCofactors, kInverse, kTranspose };
// The matrix of order n in columns data[0..n-1], rows 0..n-1. The determinant is result
// (0, 0); the inverse has no exact value where the exact determinant is 0.
std::shared_ptr<const ExactSource> SquareExact(SquareResult result, int n,
                                               std::vector<ColumnSnapshot> data);

}  // namespace linearium
