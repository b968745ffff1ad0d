#include "nid.h"

#include <openssl/evp.h>

#include "byte_order.h"

namespace jxqpack {

uint32_t NidOf(std::string_view name) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // SHA-1 of a short string in memory cannot fail short of running out of
  // memory; a zero NID then matches no call and the module check says so.
  if (EVP_Digest(name.data(), name.size(), digest, &length, EVP_sha1(), nullptr) != 1 || length < 4) return 0;
  return Read32(digest);
}

}  // namespace jxqpack
