#include "orders/BoletimRefaturamento.h"

orders::BoletimRefaturamento* FormRefaturamentoBoletim = nullptr;
