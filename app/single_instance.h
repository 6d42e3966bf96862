// One running program per user: a later start finds the earlier one through a local socket,
// asks it to come forward and ends.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace meron {

class SingleInstance : public QObject {
 public:
  // `key` names the instance; by default it is made from the user's name.
  explicit SingleInstance(QString key = defaultKey());
  static QString defaultKey();

  // True when an earlier instance was found and told to come forward.
  bool activateRunning(int timeoutMs = 1000);
  // Becomes the instance later starts will find; `onActivate` runs when one asks.
  bool listen(std::function<void()> onActivate);

 private:
  QString key_;
  QLocalServer server_;
  std::function<void()> onActivate_;
};

}  // namespace meron
