#pragma once
// What the bank files share: the codes of the parties' inscription types, the payer's address text, the
// checks and messages of a remittance, and the first steps of every return reader.
#include "boleto/Enumeracoes.h"
#include "boleto/TgbCobranca.h"
#include "boleto/arquivos/DestinoRemessa.h"
#include "boleto/arquivos/LinhasRetorno.h"
#include "boleto/arquivos/Registro.h"
#include "boleto/arquivos/TextosRepetidos.h"

#include <QString>
#include <QStringList>

namespace boleto::arquivos {

// "01", "02", "03" (400 positions).
QString inscricao400(TTipoInscricao tipo);
// The payee's "1", "2", "3" and the payer's "1", "2", "9" (240 positions).
QString inscricaoCedente240(TTipoInscricao tipo);
QString inscricaoSacado240(TTipoInscricao tipo);
// The code at the record's positions: "01" or "1" a person, "02" or "2" a company, anything else another kind.
TTipoInscricao inscricaoLida(const LeitorRegistro& r, int inicio, int fim);

// Street, number and complement joined by blanks, into texto, whose room a writer keeps from title to title.
const QString& enderecoSacado(const TgbTitulo& titulo, QString& texto);

// What a remittance reads of a title, fetched ahead while the titles before it are written: the titles of
// a large collection and their texts lie far apart in memory, and each record would wait on both. First
// the title's fields, then, once those have come (a title later), the texts they point to.
void trazerCampos(const TgbTitulo& titulo);
void trazerTextos(const TgbTitulo& titulo);

// The lines joined by CR LF, into texto, whose room a writer keeps from title to title.
const QString& linhasJuntas(const QStringList& linhas, QString& texto);

// The first title, whose payee and account head the file; refused when there is none.
const TgbTitulo& primeiroTitulo(const TgbCobranca& cobranca);
// The title's bank as the files write it (three digits).
inline const QString& bancoDoTitulo(const TgbTitulo& titulo) { return titulo.Cedente.ContaBancaria.Banco.Codigo(); }
// "Titulo não pertence ao banco %s - %s" when the title is of another bank.
void conferirBanco400(const TgbTitulo& titulo, const QString& codigo, const QString& nome);
// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s".
[[noreturn]] void ocorrenciaInvalida(const TgbTitulo& titulo);
// The same message for another refusal of a title ("Prazo de protesto superior a 99 dias" ...).
[[noreturn]] void recusarTitulo(const QString& motivo, const TgbTitulo& titulo);

// The first steps of a reader: the titles emptied, and "O retorno está vazio..." for no line.
void iniciarRetorno(TgbCobranca& cobranca, const LinhasRetorno& retorno);
// The header of a 400-position return: "02RETORNO01COBRANCA" at 1-19, else the file's name followed by
// complemento; the bank at 77-79, else "Este não é um retorno de cobrança do banco %s - %s".
void conferirCabecalho400(const TgbCobranca& cobranca, const LeitorRegistro& cabecalho, const QString& complemento,
                          const QString& codigo, const QString& nome);
// "Este não é um retorno de cobrança do banco %s - %s".
[[noreturn]] void retornoDeOutroBanco(const QString& codigo, const QString& nome);

// The header of a 400-position remittance as the banks share it: "01REMESSA01COBRANCA", the first title's
// agency at 27-30, its payee, its bank and nomeBanco at 47-94 and the file's date at 95-100. The account at
// 31-46 (conta) and all from 101 on (fim) are the bank's.
void cabecalho400(DestinoRemessa remessa, const TgbCobranca& cobranca, const QString& nomeBanco,
                  std::initializer_list<Campo> conta, std::initializer_list<Campo> fim);

// The trailer of a 400-position remittance: "9", blanks, the sequence number after the last detail.
void trailer400(DestinoRemessa remessa, int titulos);

// The details of a 400-position return: with at least three lines, every line from the second to the last
// but one that begins with "1". Each title starts empty and is read by lerDetalhe, which also gives it what
// the header holds for every title; anterior is the title read before it (an empty one for the first).
// A template, so that the reader of each bank is called directly for each of thousands of lines.
template <class LerDetalhe>
void lerDetalhes400(TgbCobranca& cobranca, const LinhasRetorno& retorno, LerDetalhe&& lerDetalhe)
{
    if (retorno.size() < 3)
        return;
    const TgbTitulo nenhum;
    const TgbTitulo* anterior = &nenhum;
    for (int i = 1; i < retorno.size() - 1; ++i) {
        const LeitorRegistro linha(retorno[i], i + 1);
        if (!linha.igual(1, 1, QLatin1StringView("1")))
            continue;
        // Appended once read whole: a line that does not convert leaves no title behind.
        TgbTituloList::Novo titulo = cobranca.Titulos.NovoTitulo();
        lerDetalhe(linha, *titulo, *anterior);
        anterior = titulo.get();
        cobranca.Titulos.Acrescentar(std::move(titulo));
    }
}

// The same for a reader whose header gives every title its payee's name (47-76) and its bank (codigo), both
// before lerDetalhe reads the title's line.
template <class LerDetalhe>
void lerDetalhes400(TgbCobranca& cobranca, const LinhasRetorno& retorno, const LeitorRegistro& cabecalho,
                    const QString& codigo, LerDetalhe&& lerDetalhe)
{
    const QString nomeCedente = textoRepetido(cabecalho.aparado(47, 76));
    TgbBanco banco;
    banco.setCodigo(textoRepetido(codigo)); // each title's copy then counts no reference
    lerDetalhes400(cobranca, retorno, [&](const LeitorRegistro& r, TgbTitulo& t, const TgbTitulo& anterior) {
        t.Cedente.ContaBancaria.Banco.Assign(banco);
        t.Cedente.Nome = nomeCedente;
        lerDetalhe(r, t, anterior);
    });
}

// The amounts that the 400-position returns of every bank keep at the same positions.
void lerValores400(const LeitorRegistro& r, TgbTitulo& t);

} // namespace boleto::arquivos
