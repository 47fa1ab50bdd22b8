! Reference records from the gfortran runtime for the differential tests of
! the record layer.  Standard input: a mode letter, a format text, a count n,
! then n data lines; standard output: one line per datum.
!   W  formatted write of the single-precision value with the given bits
!   I  formatted write of the integer
!   L  free-form write of the single-precision value with the given bits
!   M  free-form write of the integer
!   R  free-form read of a real from the line: status and result bits
!   N  free-form read of an integer from the line: status and result
!   F  formatted read of a real from the line: status and result bits
!   J  formatted read of an integer from the line: status and result
!   Q  free-form read of four reals from the line: status and result bits
!   S  free-form read of a double-precision real from the line: status and
!      result bits
!   G  formatted read of a double-precision real from the line: status and
!      result bits
program rio_oracle
  implicit none
  character(len=1) :: mode
  character(len=200) :: fmt
  character(len=4000) :: line
  integer :: n, k, bits, ios, iv
  integer(kind=8) :: bits8
  real :: x, q(4)
  double precision :: y

  read (*, '(a)') mode
  read (*, '(a)') fmt
  read (*, *) n
  do k = 1, n
    read (*, '(a)') line
    select case (mode)
    case ('W')
      read (line, *) bits
      x = transfer(bits, x)
      write (*, fmt) x
    case ('I')
      read (line, *) iv
      write (*, fmt) iv
    case ('L')
      read (line, *) bits
      x = transfer(bits, x)
      write (*, *) x
    case ('M')
      read (line, *) iv
      write (*, *) iv
    case ('R')
      x = transfer(2139095041, x)
      read (line, *, iostat=ios) x
      write (*, '(i2,1x,i12)') min(max(ios, -1), 1), transfer(x, bits)
    case ('N')
      iv = -77
      read (line, *, iostat=ios) iv
      write (*, '(i2,1x,i12)') min(max(ios, -1), 1), iv
    case ('F')
      x = transfer(2139095041, x)
      read (line, fmt, iostat=ios) x
      write (*, '(i2,1x,i12)') min(max(ios, -1), 1), transfer(x, bits)
    case ('J')
      iv = -77
      read (line, fmt, iostat=ios) iv
      write (*, '(i2,1x,i12)') min(max(ios, -1), 1), iv
    case ('Q')
      q = transfer(2139095041, x)
      read (line, *, iostat=ios) q
      write (*, '(i2,4(1x,i12))') min(max(ios, -1), 1), transfer(q, bits, 4)
    case ('S', 'G')
      bits8 = 9218868437227405313_8
      y = transfer(bits8, y)
      if (mode == 'S') then
        read (line, *, iostat=ios) y
      else
        read (line, fmt, iostat=ios) y
      end if
      write (*, '(i2,1x,i20)') min(max(ios, -1), 1), transfer(y, bits8)
    end select
  end do
end program rio_oracle
