/*
 * Keeps at most one idle form per model in a static array guarded by one mutex. A request takes
 * the form out of its slot or builds one, fills it and wraps it in a handle, whose destructor puts
 * it back.
 */
#include "boleto/impressao/FormulariosGuardados.h"

#include "boleto/impressao/FormularioBoleto.h"

#include "platform/report/ReportSnapshot.h"

#include <QMutex>

#include <array>

namespace boleto {

namespace {

struct Guardado {
    std::unique_ptr<FormularioBoleto> form;
    std::unique_ptr<platform::report::ReportSnapshot> inicial;
};

// The idle form of each model.
std::array<Guardado, 4>& guardados()
{
    static std::array<Guardado, 4> g;
    return g;
}

QMutex& trava()
{
    static QMutex m;
    return m;
}

} // namespace

FormularioGuardado::FormularioGuardado(Modelo modelo, std::unique_ptr<FormularioBoleto> form,
                                       std::unique_ptr<platform::report::ReportSnapshot> inicial)
    : modelo_(modelo), form_(std::move(form)), inicial_(std::move(inicial))
{}

FormularioGuardado::~FormularioGuardado()
{
    // A handle that was moved from has nothing to give back.
    if (!form_)
        return;
    QMutexLocker lock(&trava());
    Guardado& g = guardados()[size_t(modelo_)];
    // If another form took the slot meanwhile, this one is freed with the handle.
    if (!g.form)
        g = Guardado{std::move(form_), std::move(inicial_)};
}

FormularioGuardado FormularioGuardadoDoTitulo(TgbTitulo& titulo)
{
    const Modelo modelo = ModeloDoTitulo(titulo);
    Guardado g;
    {
        QMutexLocker lock(&trava());
        // The swap leaves the slot empty, so a nested request builds its own form, and the lock is
        // not held while filling.
        std::swap(g, guardados()[size_t(modelo)]);
    }
    if (g.form) {
        g.inicial->restore(g.form->Relatorio);
        // The printer name lies outside the report, so the snapshot does not reset it.
        g.form->Impressora.clear();
    } else {
        g.form = NovoFormulario(modelo);
        // Taken before the first fill, so that it holds the empty form.
        g.inicial = std::make_unique<platform::report::ReportSnapshot>(g.form->Relatorio);
    }
    // Wrapped before filling: if Preencher throws, the form still returns to its slot and is
    // restored at the next use.
    FormularioGuardado guardado(modelo, std::move(g.form), std::move(g.inicial));
    Preencher(titulo, *guardado, modelo);
    return guardado;
}

} // namespace boleto
