#include "platform/files/system_reason.h"

#include <cerrno>

namespace nw {

std::string SystemReason(int error) {
  switch (error) {
    case ENOSPC:
      return "磁盘已满";
    case EDQUOT:
      return "磁盘配额已用完";
    case EACCES:
    case EPERM:
      return "没有权限";
    case EROFS:
      return "所在的磁盘是只读的";
    case ENOENT:
      return "文件或文件夹不存在";
    case ENOTDIR:
      return "路径中有一段不是文件夹";
    case EISDIR:
      return "这是一个文件夹";
    case EIO:
      return "磁盘读写出错";
    case EFBIG:
      return "文件超过了系统允许的大小";
    case ENAMETOOLONG:
      return "文件名太长";
    case EMFILE:
    case ENFILE:
      return "打开的文件太多";
    case ENOMEM:
      return "内存不足";
    default:
      return "系统错误 " + std::to_string(error);
  }
}

}  // namespace nw
