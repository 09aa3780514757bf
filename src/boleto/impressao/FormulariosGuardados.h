#pragma once
// Slip forms kept once built, one of each kind, so that slips written one after another do not build
// and free a whole form each: a kept form is set back to how it was built and filled again. A form in
// use is not handed out twice; a use inside another (a preview that writes a slip) builds its own.
#include "boleto/impressao/PreencherBoleto.h"

#include <memory>

namespace platform::report {
class ReportSnapshot;
}

namespace boleto {

class FormularioBoleto;

class FormularioGuardado {
public:
    FormularioGuardado(FormularioGuardado&& other) noexcept = default;
    FormularioGuardado& operator=(FormularioGuardado&&) = delete;
    ~FormularioGuardado(); // gives the form back to be used again

    FormularioBoleto& operator*() const { return *form_; }
    FormularioBoleto* operator->() const { return form_.get(); }

private:
    friend FormularioGuardado FormularioGuardadoDoTitulo(TgbTitulo& titulo);
    FormularioGuardado(Modelo modelo, std::unique_ptr<FormularioBoleto> form,
                       std::unique_ptr<platform::report::ReportSnapshot> inicial);
    Modelo modelo_;
    std::unique_ptr<FormularioBoleto> form_;
    std::unique_ptr<platform::report::ReportSnapshot> inicial_; // as built
};

// The form of the title's bank filled with the title, as FormularioDoTitulo fills a new one.
FormularioGuardado FormularioGuardadoDoTitulo(TgbTitulo& titulo);

} // namespace boleto
