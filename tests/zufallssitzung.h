// Random dialogue input for the tests that compare two ways of running the same session.
#pragma once

#include <random>
#include <string>

namespace teller {

// A random session of actions with mostly known names, numbers of many shapes, and
// items separated by any white space or glued together, so that names and numbers end
// at every kind of byte. Takes only the generator's raw numbers, which are the same
// with every standard library, so a seed gives the same session everywhere.
std::string zufallsSitzung(std::mt19937& zufall);

}  // namespace teller
