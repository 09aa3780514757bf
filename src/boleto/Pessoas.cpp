/*
 * Copies the parties field by field, since their copy constructors and assignments are deleted. A
 * person's copy calls those of its address and account, and a payee's calls the person's first. A
 * field added to a class is copied only once it is listed here; until then the target keeps its
 * old value.
 */
#include "boleto/Pessoas.h"

namespace boleto {

void TgbEndereco::Assign(const TgbEndereco& source)
{
    Rua = source.Rua;
    Numero = source.Numero;
    Complemento = source.Complemento;
    Bairro = source.Bairro;
    Cidade = source.Cidade;
    Estado = source.Estado;
    CEP = source.CEP;
    EMail = source.EMail;
}

void TgbContaBancaria::Assign(const TgbContaBancaria& source)
{
    Banco.Assign(source.Banco);
    CodigoAgencia = source.CodigoAgencia;
    DigitoAgencia = source.DigitoAgencia;
    PostoAgencia = source.PostoAgencia;
    NumeroConta = source.NumeroConta;
    DigitoConta = source.DigitoConta;
    NomeCliente = source.NomeCliente;
    TipoConta = source.TipoConta;
    UsoBanco = source.UsoBanco;
    TipoContrato = source.TipoContrato;
    NumeroContrato = source.NumeroContrato;
    DigitoContrato = source.DigitoContrato;
}

void TgbPessoa::Assign(const TgbPessoa& source)
{
    TipoInscricao = source.TipoInscricao;
    NumeroCPFCGC = source.NumeroCPFCGC;
    Nome = source.Nome;
    EnderecoCedente = source.EnderecoCedente;
    RazaoSocial = source.RazaoSocial;
    Endereco.Assign(source.Endereco);
    // The source is const, so reading its missing account gives the shared empty one and creates
    // nothing; the target's copied texts then become empty.
    if (source.ContaBancaria.existe() || ContaBancaria.existe()) // else both are empty already
        ContaBancaria->Assign(*source.ContaBancaria);
}

void TgbCedente::Assign(const TgbCedente& source)
{
    TgbPessoa::Assign(source);
    // The payee's own account, which hides the person's one that the base copy handles.
    ContaBancaria.Assign(source.ContaBancaria);
    CodigoConvenio = source.CodigoConvenio;
    CodigoCedente = source.CodigoCedente;
    DigitoCodigoCedente = source.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = source.LinhaDigitavelRecibPagador;
    Cedente7posicoes = source.Cedente7posicoes;
}

} // namespace boleto
