#pragma once
// The module's data module: its database Database1 ("Data_Base"), on the host's connection after DBSync,
// the session set-up of the module's own connections, and the grid controls' localizer.
#include "frame/Localizer.h"
#include "platform/data/Session.h"

#include <QObject>
#include <QString>

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);

    platform::data::Session Database1{QStringLiteral("Data_Base")};
    frame::Localizer cxLocalizer;

    void DataModuleCreate();
    // The session set-up after a connection of the module's own opens (never on the adopted host connection):
    // the role, the national-language parameters, the session company.
    void Database1AfterConnect(platform::data::Session& Sender);
    void SetEmpresa(double empresa);

    // The role statement for a role password (the installation setting ROMANEIO_ROLE_PASSWORD, default empty).
    static QString roleStatement(const QString& password);
    static QString rolePassword();
    // Runs the role statement on a session of the module's own; its error leaves the statement (and so the
    // password) out.
    static void runRoleStatement(platform::data::Session& session);
    // "DEFAULT COMPANY" of a connection's parameters as a number; 1 when missing or not a number.
    static double defaultCompany(const platform::data::Session& session);
};
