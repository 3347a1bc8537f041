#pragma once
// One-shot symmetric ciphering: AES in cipher-block-chaining mode, with or without PKCS#7 padding.
#include <cstddef>
#include <cstdint>

using CCOperation = std::uint32_t;
using CCAlgorithm = std::uint32_t;
using CCOptions = std::uint32_t;
using CCCryptorStatus = std::int32_t;

inline constexpr CCOperation kCCEncrypt = 0;
inline constexpr CCOperation kCCDecrypt = 1;
inline constexpr CCAlgorithm kCCAlgorithmAES = 0;
inline constexpr CCOptions kCCOptionPKCS7Padding = 1;

// Status codes of this layer; only kCCSuccess is shared with callers' expectations.
inline constexpr CCCryptorStatus kCCSuccess = 0;
inline constexpr CCCryptorStatus kCCParamError = -1;      // unknown operation, algorithm, option or null buffer
inline constexpr CCCryptorStatus kCCKeySizeError = -2;    // key neither 16, 24 nor 32 bytes
inline constexpr CCCryptorStatus kCCBufferTooSmall = -3;  // output buffer cannot hold the result
inline constexpr CCCryptorStatus kCCAlignmentError = -4;  // unpadded input not a whole number of blocks
inline constexpr CCCryptorStatus kCCDecodeError = -5;     // bad padding after deciphering
inline constexpr CCCryptorStatus kCCUnspecifiedError = -6;

// The key length selects AES-128, -192 or -256. A null iv means sixteen zero bytes. With padding,
// deciphering needs room for the input plus one block. On success
// *dataOutMoved holds the number of bytes written; on failure the output buffer holds nothing useful.
CCCryptorStatus CCCrypt(CCOperation op, CCAlgorithm alg, CCOptions options, const void* key, std::size_t keyLength,
                        const void* iv, const void* dataIn, std::size_t dataInLength, void* dataOut,
                        std::size_t dataOutAvailable, std::size_t* dataOutMoved);
