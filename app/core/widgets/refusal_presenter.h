#pragma once
// The port through which features outside the debt screens explain a refused debt command (the receipts' PDFs):
// the composition root binds the debt detail's presenter; unbound, the refusal's failure toast.
#include "app/core/network/api_exception.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>

using RefusalPresenter = std::function<QCoro::Task<void>(QObject* context, ApiException error)>;
void setRefusalPresenter(RefusalPresenter presenter);
QCoro::Task<void> presentRefusal(QObject* context, ApiException error);
