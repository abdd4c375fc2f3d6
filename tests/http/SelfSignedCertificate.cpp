/*
 * Makes a P-256 key and an in-memory X.509 certificate signed with it, both owned by the object
 * and freed with it.
 */
#include "http/SelfSignedCertificate.h"

#include <openssl/ec.h>

namespace httptest {

SelfSignedCertificate::SelfSignedCertificate() {
    key_ = EVP_EC_gen("P-256");  // far quicker to make than an RSA key
    certificate_ = X509_new();
    if (!key_ || !certificate_) return;
    // The version field counts from zero, so 2 means X.509 v3.
    X509_set_version(certificate_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate_), 3600);
    X509_set_pubkey(certificate_, key_);
    X509_NAME* name = X509_get_subject_name(certificate_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate_, name);
    // Signing comes last because the signature covers the fields set above; changing one
    // afterwards would invalidate it.
    X509_sign(certificate_, key_, EVP_sha256());
}

SelfSignedCertificate::~SelfSignedCertificate() {
    // Both free functions accept null, which a constructor that returned early can leave.
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

}  // namespace httptest
