#pragma once
// Settings of one kind with a stand-in: their defaults, overlaid with the values of their group of the
// application settings, unless a caller (a test, a start-up option) has put values of its own in their
// place. Safe to read and set from any thread.
#include <QSettings>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace platform {

template <class T>
class SettingsOverride {
public:
    using Defaults = std::function<T()>;
    // Reads the group's values into the settings it is given (the defaults), each over its own.
    using Read = std::function<void(const QSettings& group, T& settings)>;

    SettingsOverride(QString group, Defaults defaults, Read read)
        : group_(std::move(group)), defaults_(std::move(defaults)), read_(std::move(read))
    {}

    T current() const
    {
        {
            std::lock_guard lock(mutex_);
            if (override_)
                return *override_;
        }
        T settings = defaults_();
        QSettings stored;
        stored.beginGroup(group_);
        read_(stored, settings);
        return settings;
    }

    void set(const T& settings)
    {
        std::lock_guard lock(mutex_);
        override_ = settings;
    }

    void reset()
    {
        std::lock_guard lock(mutex_);
        override_.reset();
    }

private:
    const QString group_;
    const Defaults defaults_;
    const Read read_;
    mutable std::mutex mutex_;
    std::optional<T> override_;
};

} // namespace platform
