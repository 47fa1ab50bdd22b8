! The gfortran side of the digits sweep: writes `count` single-precision
! values, the bit patterns first, first + 1, ... (taken modulo 2^32), with
! the format given, to standard output.  The format writes a few values per
! record, e.g. "(8(1pe16.8))".
! Arguments: format, first bit pattern (0 to 2^32 - 1), count.
program digits_peer
  implicit none
  integer, parameter :: nbuf = 65536
  character(len=64) :: arg, fmt
  integer(8) :: first, count, done, k
  integer :: n, i
  integer :: bits(nbuf)
  real :: x(nbuf)

  call get_command_argument(1, fmt)
  call get_command_argument(2, arg)
  read (arg, *) first
  call get_command_argument(3, arg)
  read (arg, *) count
  done = 0
  do while (done < count)
    n = int(min(int(nbuf, 8), count - done))
    do i = 1, n
      k = modulo(first + done + i - 1, 4294967296_8)
      if (k >= 2147483648_8) k = k - 4294967296_8
      bits(i) = int(k)
    end do
    x(1:n) = transfer(bits(1:n), x, n)
    write (*, fmt) x(1:n)
    done = done + n
  end do
end program digits_peer
