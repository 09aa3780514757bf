#pragma once
// A screen's global instance (the original's F_Xxx variable): it clears itself when the form is
// destroyed, and free()/release() clear it before the form goes, as the original's callers do.
#include <QPointer>
#include <utility>

namespace platform::ui {

template <class T>
class FormInstance {
public:
    T* get() const { return form_.data(); }
    T* operator->() const { return form_.data(); }
    T& operator*() const { return *form_; }
    explicit operator bool() const { return !form_.isNull(); }

    // Creates the form into the instance (a form still held is freed first).
    template <class... Args>
    T* create(Args&&... args)
    {
        free();
        form_ = new T(std::forward<Args>(args)...);
        return form_.data();
    }
    void assign(T* form) { form_ = form; }

    // Clears the instance, then frees the form now.
    void free()
    {
        T* form = form_.data();
        form_.clear();
        delete form;
    }
    // Clears the instance, then frees the form once control is back in the event loop.
    void release()
    {
        T* form = form_.data();
        form_.clear();
        if (form)
            form->deleteLater();
    }

    // Releases the form when the scope ends, also on an error.
    class ReleaseAfterUse {
    public:
        explicit ReleaseAfterUse(FormInstance& instance) : instance_(instance) {}
        ~ReleaseAfterUse() { instance_.release(); }
        ReleaseAfterUse(const ReleaseAfterUse&) = delete;
        ReleaseAfterUse& operator=(const ReleaseAfterUse&) = delete;

    private:
        FormInstance& instance_;
    };
    [[nodiscard]] ReleaseAfterUse releaseAfterUse() { return ReleaseAfterUse(*this); }

private:
    QPointer<T> form_;
};

} // namespace platform::ui
