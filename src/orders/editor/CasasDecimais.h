#pragma once
// The order screens' rounding of prices and totals: prices are compared at 4 decimals, totals kept at 2.

// The binary product Valor x 10^Casas rounded half to even, divided back; Casas is 2 or 4.
double ArredondaCasasDecimais(int Casas, double Valor);
// Valor cut toward zero at Casas decimals.
double TruncaCasasDecimais(int Casas, double Valor);
// Half up at 2 decimals for a positive value; a negative one is cut toward zero.
double Truncar(double Valor);
