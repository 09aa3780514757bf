#pragma once
// The silent abort: thrown by a handler to stop the action in progress without any message.
// The handler guard ends the handler quietly on it; nothing else is ever treated as silent.
#include <QString>

#include <exception>
#include <utility>

namespace platform {

class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// A silent abort about one field of a record, whose message has been shown: the screen in front of the
// record gives that field's control the focus. The field is named as the record's dataset names it.
class FieldAbort : public Abort {
public:
    explicit FieldAbort(QString field) : field_(std::move(field)) {}
    const QString& field() const noexcept { return field_; }

private:
    QString field_;
};

} // namespace platform
