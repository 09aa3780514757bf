#pragma once
// How the items record's sources and the order editor read a number of the item list.
#include "platform/data/Field.h"

namespace orders::itens {

// A number of the item list: its computed columns carry no declared type, so a value typed into a new row is
// read back as the value it holds.
inline double num(const platform::data::Field* f) { return f->value().toDouble(); }

} // namespace orders::itens
