/*
 * Defines the two global form pointers, both null at start.
 */
#include "orders/BoletimRefaturamento.h"

orders::BoletimRefaturamento* FormRefaturamentoBoletim = nullptr;
orders::BoletimOcorrencia* FormBoletimOcorrencia = nullptr;
