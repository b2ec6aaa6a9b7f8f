#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/net/HttpClient.h"

namespace cc {

// The network as one run of the game sees it: the front end's HTTP client
// and the configuration host. The front end attaches both when the run
// starts; the game asks here (world.system<Network>()) and never sees which
// client it talks to. The client is polled once a frame, after the
// routines, so a routine that waits on a request sees it done at the
// earliest on the frame after it was answered.
class Network : public Subsystem {
 public:
  explicit Network(World& world) : Subsystem(world) {}

  // The client must outlive the run (or be detached with nullptr first).
  void attach(HttpClient* client, std::string configHost);
  HttpClient* client() const { return client_; }
  const std::string& configHost() const { return configHost_; }

  // A run without a client fails every request with "no network".
  std::shared_ptr<HttpRequest> request(const std::string& url, HttpKind kind);
  // A configuration document by file name ("allcomman.xml", "Driving.xml"):
  // the host's "ads2018/" folder. Fails with "no configuration host" when
  // none is set.
  std::shared_ptr<HttpRequest> requestConfigDocument(std::string_view file);

  // Every URL this run asked for, in order, refused ones included (what a
  // test or a script looks at: the client's own record outlives runs).
  const std::vector<std::string>& requestedUrls() const { return requested_; }

  void frameUpdate() override;

 private:
  HttpClient* client_ = nullptr;
  std::string configHost_;
  std::vector<std::string> requested_;
};

}  // namespace cc
