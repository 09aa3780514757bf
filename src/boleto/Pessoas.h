#pragma once
// The parties of a title: address, bank account, person and payee. Each owns its children and copies
// through Assign, which takes what the stored copy of a party needs and leaves the rest as it is.
#include "boleto/Enumeracoes.h"
#include "boleto/Parte.h"
#include "boleto/TgbBanco.h"
#include "boleto/Tipos.h"

#include <QString>

namespace boleto {

class TgbEndereco {
public:
    TgbEndereco() = default;
    TgbEndereco(const TgbEndereco&) = delete;
    TgbEndereco& operator=(const TgbEndereco&) = delete;

    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    TEstado Estado;
    TCEP CEP;
    QString EMail;

    void Assign(const TgbEndereco& source);
};

class TgbContaBancaria {
public:
    TgbContaBancaria() = default;
    TgbContaBancaria(const TgbContaBancaria&) = delete;
    TgbContaBancaria& operator=(const TgbContaBancaria&) = delete;

    TgbBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString PostoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString BancoCorrespondente; // "" when the slips are issued by the account's own bank
    QString CodigoAgenciaCorrespondente;
    QString DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente;
    QString DigitoContaCorrespondente;
    QString CIP;
    QString NomeCliente;
    QString TipoConta;
    QString UsoBanco;
    QString TipoContrato;
    QString NumeroContrato;
    QString DigitoContrato;
    int ImprimirDigitoBoleto = 0;   // 1: the slip shows the our-number's check digit
    int NossoNumeroRegraPadrao = 0; // 1: the bank's standard our-number layout
    QString BoletoResponsabilidade;

    // Leaves the correspondent fields, CIP, the two flags and the responsibility text unchanged.
    void Assign(const TgbContaBancaria& source);
};

class TgbPessoa {
public:
    TgbPessoa() = default;
    TgbPessoa(const TgbPessoa&) = delete;
    TgbPessoa& operator=(const TgbPessoa&) = delete;

    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString EnderecoCedente; // the address as one line
    QString RazaoSocial;
    TgbEndereco Endereco;
    // A payer's or guarantor's account, made when first written: the payee's is the one the files and
    // slips use, and thousands of titles read from a file would each carry an empty one.
    Parte<TgbContaBancaria> ContaBancaria;

    void Assign(const TgbPessoa& source);
};

class TgbCedente : public TgbPessoa {
public:
    // Every payee has its account, in place of the person's (which a payee leaves unused).
    TgbContaBancaria ContaBancaria;
    QString CodigoConvenio;
    QString IdentificacaoEmpresa;
    QString CodigoEmpresaBanco;
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;

    // Leaves IdentificacaoEmpresa and CodigoEmpresaBanco unchanged.
    void Assign(const TgbCedente& source);
};

} // namespace boleto
