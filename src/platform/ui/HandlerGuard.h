#pragma once
// Every event handler of the module runs through guard(): platform::Abort ends it silently; any other
// error goes to the one installed error handler (the error window's Translate). Exceptions never
// cross Qt's event loop.
#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>

namespace platform::ui {

using ErrorHandler = std::function<void(QObject* sender, const std::exception& error)>;

// Installs the application's error handler; an empty one restores the default (a plain error box).
void setErrorHandler(ErrorHandler handler);

// Runs the handler. Returns true when it ran to its end, false after an abort or an error.
// On either the override (hourglass) cursor is restored.
bool guard(const std::function<void()>& handler, QObject* sender = nullptr);

// Hands an error to the installed error handler, as guard() does (for code that caught it itself).
void reportError(const std::exception& error, QObject* sender = nullptr);

namespace detail {
// The slot takes the signal's own parameter types (a generic lambda here is more than clang's
// instantiation of Qt's argument-count probe can take).
template <typename Signal, typename Functor, typename... Args>
QMetaObject::Connection connectGuarded(const typename QtPrivate::FunctionPointer<Signal>::Object* sender, Signal signal,
                                       const QObject* context, Functor functor, QtPrivate::List<Args...>)
{
    QObject* from = const_cast<QObject*>(static_cast<const QObject*>(sender));
    return QObject::connect(sender, signal, context, [functor = std::move(functor), from](Args... args) {
        guard(
            [&] {
                if constexpr (std::is_invocable_v<const Functor&, Args...>)
                    functor(args...);
                else
                    functor();
            },
            from);
    });
}
} // namespace detail

// connect() whose slot runs through guard(). The functor takes the signal's arguments or none.
template <typename Signal, typename Functor>
QMetaObject::Connection connectGuarded(const typename QtPrivate::FunctionPointer<Signal>::Object* sender, Signal signal,
                                       const QObject* context, Functor functor)
{
    return detail::connectGuarded(sender, signal, context, std::move(functor),
                                  typename QtPrivate::FunctionPointer<Signal>::Arguments{});
}

// The hourglass for the lifetime of the object.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

// Lets pending window events through (the original's ProcessMessages).
void processMessages();
void beep();

} // namespace platform::ui
