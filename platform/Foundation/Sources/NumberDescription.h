#pragma once
// The text a 64-bit floating-point number prints as: the shortest decimal that reads back as the
// same value, always with a fractional part ("100.0", "0.1"), in exponent form below 1e-4 and
// from 2^53 on ("1e-05", "1e+16"); "inf", "-inf" and "nan" otherwise. Independent of the locale.

#include <string>

std::string doubleDescription(double value);
