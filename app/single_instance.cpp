/*
 * Lets one process hold a local socket name and later ones signal it. A starting program calls
 * activateRunning() first and listen() only when that returns false, because listen() removes a
 * socket that already has the name. Incoming data containing "activate" makes the holder run
 * onActivate_.
 */
#include "app/single_instance.h"

#include <unistd.h>
#include <QLocalSocket>

namespace meron {

namespace {
constexpr char kActivate[] = "activate\n";
}

SingleInstance::SingleInstance(QString key) : key_(std::move(key)) {}

QString SingleInstance::defaultKey() {
  // User id 1000 gives "meron-1000", so different users get different names.
  return QStringLiteral("meron-%1").arg(static_cast<qulonglong>(getuid()));
}

bool SingleInstance::activateRunning(int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(key_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kActivate);
  socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::listen(std::function<void()> onActivate) {
  onActivate_ = std::move(onActivate);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(key_)) {
    // A socket left behind by a program that did not end normally.
    QLocalServer::removeServer(key_);
    if (!server_.listen(key_)) return false;
  }
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().contains("activate") && onActivate_) onActivate_();
      });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  return true;
}

}  // namespace meron
