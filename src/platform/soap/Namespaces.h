#pragma once
// Namespace roles that the contracts name instead of writing the values.
namespace platform::soap::ns {

inline constexpr const char* DefaultServiceNamespace = "http://tempuri.org/";
inline constexpr const char* DataContractNamespaceBase = "http://schemas.datacontract.org/2004/07/";
inline constexpr const char* SerializationArraysNamespace = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline constexpr const char* MessageNamespace = "http://schemas.microsoft.com/Message";

} // namespace platform::soap::ns
