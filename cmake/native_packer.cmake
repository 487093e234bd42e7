# The packer runs while building, so a cross build makes it for the build
# machine in a native sub-build of its own.
#   kavio_native_packer    the target that builds it
#   KAVIO_NATIVE_PACKER    the program
include(ExternalProject)

set(native_tools_dir ${CMAKE_BINARY_DIR}/native-tools)
set(KAVIO_NATIVE_PACKER ${native_tools_dir}/packer/kavio_packer)

ExternalProject_Add(kavio_native_packer
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/native_tools
  BINARY_DIR ${native_tools_dir}
  CMAKE_ARGS -DKAVIO_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DCMAKE_BUILD_TYPE=Release
  BUILD_BYPRODUCTS ${KAVIO_NATIVE_PACKER}
  # The sub-build decides itself whether the packer's sources changed.
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
)
