/*
 * Carries out requests with libcurl and completes them from poll(). An accepted request gets a
 * Transfer, which joins the multi handle; poll() moves the bytes, and a finished download either
 * settles its request or, for a picture, turns into a Decode whose result is collected once its
 * worker is done. Both lists hold requests weakly, so a caller that lets go of one abandons its
 * work. An easy handle must leave the multi handle before it is cleaned up, and its outcome must
 * be read before that.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <future>
#include <mutex>
#include <vector>

#include "platform/net/PictureDecoder.h"

namespace cc {

namespace {

// Never through a proxy: the machine itself.
constexpr const char* kLoopbackHosts = "localhost,127.0.0.1,::1";

// libcurl keeps this object's address as both write target and private pointer, so it lives behind
// a unique_ptr and stays put when the list grows. A null easy handle marks an entry that is ready
// to be erased.
struct Transfer {
  std::weak_ptr<HttpRequest> request;
  HttpKind kind = HttpKind::Document;
  CURL* easy = nullptr;
  std::string body;
  size_t limit = 0;
  bool overLimit = false;
};

// The body is kept beside the future because a successful picture request receives its original
// bytes as well as the decoded image.
struct Decode {
  std::weak_ptr<HttpRequest> request;
  std::shared_ptr<const std::string> body;
  std::future<DecodedPicture> result;
};

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Stops reading the moment the body would pass its limit: returning less
// than was offered makes libcurl end the transfer (CURLE_WRITE_ERROR).
size_t keepBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // The body never grows past the limit, so the subtraction can't wrap. With a limit of 100 and 90
  // bytes held, a chunk of 10 is kept and one of 11 ends the transfer.
  if (bytes > transfer.limit - transfer.body.size()) {
    transfer.overLimit = true;
    return 0;
  }
  transfer.body.append(data, bytes);
  return bytes;
}

// The colon is part of the comparison, so "http:" doesn't match. The answer decides which schemes
// a redirect may lead to.
bool isHttps(const std::string& url) {
  return url.size() >= 6 && std::equal(url.begin(), url.begin() + 6, "https:", [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

std::string statusError(long status) {
  if (status >= 200 && status < 300) return {};
  const std::string code = "(" + std::to_string(status) + ")";
  // 404 must be tested before the range that contains it. So 404 gives "not found (404)", 403
  // gives "refused (403)" and 304 gives "unexpected answer (304)".
  if (status == 404) return "not found " + code;
  if (status >= 400 && status < 500) return "refused " + code;
  if (status >= 500 && status < 600) return "server error " + code;
  return "unexpected answer " + code;
}

std::string transferError(CURLcode code, const Transfer& transfer, long status) {
  switch (code) {
    case CURLE_OK:
    // CURLOPT_FAILONERROR reports statuses of 400 and up through this code, so the status number
    // supplies the text. A 2xx status gives an empty string, which finish() takes as success.
    case CURLE_HTTP_RETURNED_ERROR:
      return statusError(status);
    case CURLE_OPERATION_TIMEDOUT:
      return "timed out";
    case CURLE_WRITE_ERROR:
      // The same code covers every short count from keepBody; the flag tells the size limit apart
      // from other causes.
      return transfer.overLimit ? "too large" : "could not keep the answer";
    case CURLE_FILESIZE_EXCEEDED:
      return "too large";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "certificate not trusted";
    case CURLE_SSL_CACERT_BADFILE:
      return "CA file unreadable";
    case CURLE_SSL_CONNECT_ERROR:
      return "secure connection failed";
    // The first URL's scheme is checked before the request starts, so only
    // a redirect can lead here.
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "redirect to a scheme that is not allowed";
    case CURLE_TOO_MANY_REDIRECTS:
      return "too many redirects";
    case CURLE_URL_MALFORMAT:
      return "malformed address";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "host not found";
    case CURLE_COULDNT_CONNECT:
      return "could not connect";
    case CURLE_GOT_NOTHING:
      return "empty reply";
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      return "connection lost";
    default:
      return std::string("network error (") + curl_easy_strerror(code) + ")";
  }
}

}  // namespace

struct CurlHttpClient::Impl {
  CurlHttpSettings settings;
  std::string agent = userAgent();
  // Null when libcurl can't create it; request() then turns everything down, so the lists stay
  // empty.
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;
  std::vector<Decode> decodes;

  ~Impl() {
    // The transfers' easy handles have to be detached while the multi handle still exists.
    cancelAll();
    if (multi) curl_multi_cleanup(multi);
  }

  // Every option that keeps the request safe must take, or there is no
  // request: an older libcurl that ignores one fails closed.
  bool configure(Transfer& transfer, const std::string& url) {
    CURL* easy = transfer.easy;
    const long timeoutMs = static_cast<long>(settings.totalTimeout.count());
    const long connectMs = static_cast<long>(settings.connectTimeout.count());
    bool ok = true;
    const auto set = [&](CURLoption option, auto value) {
      // After the first refused option the remaining ones are skipped, and configure() returns
      // false.
      ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
    set(CURLOPT_WRITEFUNCTION, &keepBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, isHttps(url) ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(settings.maxRedirects));
    set(CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    set(CURLOPT_TIMEOUT_MS, timeoutMs);
    set(CURLOPT_LOW_SPEED_LIMIT, settings.lowSpeedBytesPerSecond);
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.lowSpeedTime.count()));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limit));
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    set(CURLOPT_USERAGENT, agent.c_str());
    set(CURLOPT_NOPROXY, kLoopbackHosts);
    if (!settings.caFile.empty()) set(CURLOPT_CAINFO, settings.caFile.c_str());
    return ok;
  }

  void startDecode(const std::shared_ptr<HttpRequest>& request, std::string body) {
    // Shared between the worker and the Decode entry, so the bytes outlast whichever of the two
    // lets go first.
    auto bytes = std::make_shared<const std::string>(std::move(body));
    // The task owns what it reads and touches nothing else: the client may
    // be gone by the time it ends (the future's destructor waits for it).
    std::future<DecodedPicture> result =
        std::async(std::launch::async, [bytes] { return decodePicture(*bytes); });
    decodes.push_back({request, std::move(bytes), std::move(result)});
  }

  // Settles the request but leaves the Transfer in place. It has to run before release(), because
  // the status is read from the easy handle.
  void finish(Transfer& transfer, CURLcode code) {
    const std::shared_ptr<HttpRequest> request = transfer.request.lock();
    if (!request) return;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    const std::string error = transferError(code, transfer, status);
    if (!error.empty()) {
      markFailed(*request, error);
    } else if (transfer.kind == HttpKind::Picture) {
      startDecode(request, std::move(transfer.body));
    } else {
      markSucceeded(*request, std::move(transfer.body));
    }
  }

  // Only empties the entry and doesn't erase it, so callers can release while walking the list;
  // removeReleased() or a clear must follow.
  void release(Transfer& transfer) {
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }

  void removeReleased() {
    std::erase_if(transfers, [](const std::unique_ptr<Transfer>& t) { return !t->easy; });
  }

  // Nobody holds the request any more: the download is of no use.
  void dropAbandoned() {
    for (const auto& transfer : transfers) {
      if (transfer->request.expired()) release(*transfer);
    }
    removeReleased();
  }

  void completeTransfers() {
    int waiting = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &waiting)) {
      if (message->msg != CURLMSG_DONE) continue;
      void* owner = nullptr;
      // Gives back the Transfer pointer that configure() stored with CURLOPT_PRIVATE.
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
      auto& transfer = *static_cast<Transfer*>(owner);
      // Copied now because removing the handle in release() makes the message invalid.
      const CURLcode code = message->data.result;
      finish(transfer, code);
      release(transfer);
    }
    removeReleased();
  }

  void completeDecodes() {
    std::erase_if(decodes, [](Decode& decode) {
      // A wait of zero only asks whether the worker is done, so an unfinished decode stays listed
      // for the next poll().
      if (decode.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
      }
      DecodedPicture picture = decode.result.get();
      // The entry is erased even when the request is gone; the picture is then simply dropped.
      if (const std::shared_ptr<HttpRequest> request = decode.request.lock()) {
        if (picture.error.empty()) {
          markSucceeded(*request, *decode.body, std::move(picture.image));
        } else {
          markFailed(*request, picture.error);
        }
      }
      return true;
    });
  }

  // Requests still held by a caller end as "cancelled", so no one is left waiting on one that
  // can't finish. The client stays usable afterwards, since the multi handle is kept.
  void cancelAll() {
    for (const auto& transfer : transfers) {
      if (const auto request = transfer->request.lock()) markFailed(*request, "cancelled");
      release(*transfer);
    }
    transfers.clear();
    for (Decode& decode : decodes) {
      if (const auto request = decode.request.lock()) markFailed(*request, "cancelled");
    }
    // Waits for decodes still running; they only read their own bytes.
    decodes.clear();
  }
};

CurlHttpClient::CurlHttpClient(CurlHttpSettings settings) : impl_(std::make_unique<Impl>()) {
  // Global setup has to come before the first multi or easy handle is made.
  initialiseCurlOnce();
  impl_->settings = std::move(settings);
  impl_->multi = curl_multi_init();
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
CurlHttpClient::~CurlHttpClient() = default;

// Never returns null: a request that can't start comes back already failed, while a started one is
// settled by a later poll() or cancelAll().
std::shared_ptr<HttpRequest> CurlHttpClient::request(const std::string& url, HttpKind kind) {
  if (std::string refused = refuseUrl(url); !refused.empty()) {
    return failedRequest(url, kind, std::move(refused));
  }
  if (!impl_->multi) return failedRequest(url, kind, "network unavailable");
  auto request = std::make_shared<HttpRequest>(url, kind);
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->kind = kind;
  transfer->limit = bodyLimit(kind);
  transfer->easy = curl_easy_init();
  // The order matters: configure() needs a valid easy handle, and only a fully configured one may
  // join the multi handle. On failure the handle was never added, so plain cleanup is enough.
  if (!transfer->easy || !impl_->configure(*transfer, url) ||
      curl_multi_add_handle(impl_->multi, transfer->easy) != CURLM_OK) {
    if (transfer->easy) curl_easy_cleanup(transfer->easy);
    return failedRequest(url, kind, "network unavailable");
  }
  impl_->transfers.push_back(std::move(transfer));
  return request;
}

void CurlHttpClient::poll() {
  if (!impl_->multi) return;
  // Abandoned downloads go first, so no more bytes are read for them. Finished transfers come
  // before decodes because they may add new ones.
  impl_->dropAbandoned();
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  impl_->completeTransfers();
  impl_->completeDecodes();
}

void CurlHttpClient::cancelAll() {
  impl_->cancelAll();
}

void CurlHttpClient::waitForActivity(std::chrono::milliseconds longest) {
  if (!impl_->multi) return;
  if (impl_->transfers.empty()) {
    // Only decodes (or nothing) to wait for.
    for (Decode& decode : impl_->decodes) {
      if (decode.result.wait_for(longest) == std::future_status::ready) return;
    }
    return;
  }
  int ready = 0;
  // Returns early on socket activity; the transfer itself advances only in the next poll().
  curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(longest.count()), &ready);
}

size_t CurlHttpClient::pendingCount() const {
  // A picture moves from one list to the other, so between calls it counts once. Abandoned
  // transfers still count until a poll() drops them.
  return impl_->transfers.size() + impl_->decodes.size();
}

}  // namespace cc
